#include "ui/MainUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SceneLookup.hpp"
#include "game/SoundHook.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/SettingUI.hpp"

void MainUI::BtnEvent() {
  if (ageBtn) ageBtn->node()->SetActive(false);
  eng::Log::Info("Main ui btn Event");
  BasePanelUI::BtnEvent();
  if (startGameBtn) startGameBtn->onClick.AddListener([this] { OnStartGameBtnClick(); }, this);
  if (settingBtn) settingBtn->onClick.AddListener([this] { OnSettingBtnClick(); }, this);
}

void MainUI::Show() {
  BasePanelUI::Show();
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ChangeGameState(EGameState::Menu_Main);
  if (Localization* loc = Localization::Instance()) {
    if (startGameText) startGameText->SetText(loc->GetString(TextKey::BtnPlay));
    if (gameNameText) gameNameText->SetText(loc->GetString(TextKey::GameName));
  }
}

void MainUI::OnStartGameBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  ChapterUI* chapter = gc && gc->chapterUI ? gc->chapterUI->GetComponent<ChapterUI>() : nullptr;
  if (!chapter) {
    eng::Log::Error("MainUI: chapterUI is not set");
    return;
  }
  chapter->Show();
  Hide();
}

void MainUI::OnSettingBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  // The settings screen opens above the main menu, which stays shown.
  if (SettingUI* setting = ComponentOn<SettingUI>(gc->settingUI, "settingUI", "SettingUI")) setting->Show();
}

void MainUI::Bind(eng::TypeBuilder<MainUI>& b) {
  b.Field("startGameBtn", &MainUI::startGameBtn)
      .Field("startGameText", &MainUI::startGameText)
      .Field("settingBtn", &MainUI::settingBtn)
      .Field("gameNameText", &MainUI::gameNameText)
      .Field("ageBtn", &MainUI::ageBtn);
}
