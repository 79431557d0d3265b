/*
 * Connects one chapter card to the player's progress and to the level selection. UpdateItem sets
 * the button and the padlock to opposite states, so a press is meant for either OnChapterBtnClick
 * or OnLockedPress. It has to be called again when the progress changes, since nothing here
 * watches it.
 */
#include "ui/ChapterUIItem.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/LevelSelectUI.hpp"
#include "ui/UIShake.hpp"

void ChapterUIItem::Start() {
  if (chapterBtn) chapterBtn->onClick.AddListener([this] { OnChapterBtnClick(); }, this);
  // The chapter's own button refuses presses while closed; the padlock over it answers instead.
  if (lockImage)
    if (auto* lock = lockImage->node()->GetComponent<eng::Button>())
      lock->onClick.AddListener([this] { OnLockedPress(); }, this);
}

void ChapterUIItem::OnLockedPress() {
  PlaySound("ButtonUI");
  PlaySound("Locked");
  // The shake is optional: a card without UIShake only plays the sounds.
  if (auto* shake = node()->GetComponent<UIShake>()) shake->Play();
}

void ChapterUIItem::UpdateItem() {
  if (chapterName)
    if (Localization* loc = Localization::Instance())
      chapterName->SetText(loc->GetString(GameCtrl::ChapterNameKey(chapterType)));
  GameCtrl* gc = GameCtrl::Instance();
  // Without a GameCtrl the chapter counts as closed.
  const bool open = gc && gc->IsChapterOpen(chapterType);
  if (chapterBtn) chapterBtn->SetInteractable(open);
  if (lockImage) lockImage->node()->SetActive(!open);
}

void ChapterUIItem::OnChapterBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  auto* select = gc->levelSelectUI ? gc->levelSelectUI->GetComponent<LevelSelectUI>() : nullptr;
  // Leaving before the Hide below keeps the chapter panel on screen when there is no selection to
  // replace it.
  if (!select) {
    eng::Log::Error("ChapterUIItem: levelSelectUI is not set");
    return;
  }
  select->Show(chapterType);
  if (gc->chapterUI)
    if (auto* chapter = gc->chapterUI->GetComponent<ChapterUI>()) chapter->Hide();
}

void ChapterUIItem::Bind(eng::TypeBuilder<ChapterUIItem>& b) {
  b.Field("chapterIcon", &ChapterUIItem::chapterIcon)
      .Field("lockImage", &ChapterUIItem::lockImage)
      .Field("chapterName", &ChapterUIItem::chapterName)
      .Field("progressText", &ChapterUIItem::progressText)
      .Field("chapterType", &ChapterUIItem::chapterType)
      .Field("chapterBtn", &ChapterUIItem::chapterBtn)
      .Op("UpdateItem", &ChapterUIItem::UpdateItem)
      .Op("OnLockedPress", &ChapterUIItem::OnLockedPress);
}
