/*
 * Shows the chapter choice and leads back to the main menu. Show refreshes both items before the
 * root comes up, so they do not appear with an old lock state; the back button asks GameCtrl for
 * the main menu and then hides this panel.
 */
#include "ui/ChapterUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"

void ChapterUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); }, this);
}

void ChapterUI::Show() {
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ChangeGameState(EGameState::Menu_Chapter);
  if (chapterItem1) chapterItem1->UpdateItem();
  if (chapterItem2) chapterItem2->UpdateItem();
  BasePanelUI::Show();
}

void ChapterUI::OnBackBtnClick() {
  PlaySound("ButtonUI");
  eng::Log::Info("back btn press");
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ShowMainUI();
  Hide();
}

void ChapterUI::Bind(eng::TypeBuilder<ChapterUI>& b) {
  b.Field("backBtn", &ChapterUI::backBtn)
      .Field("chapterItem1", &ChapterUI::chapterItem1)
      .Field("chapterItem2", &ChapterUI::chapterItem2);
}
