#include "ui/ChapterUIItem.hpp"

#include "core/Localization.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/LevelSelectUI.hpp"

void ChapterUIItem::Start() {
  if (chapterBtn) chapterBtn->onClick.AddListener([this] { OnChapterBtnClick(); }, this);
}

void ChapterUIItem::UpdateItem() {
  if (chapterName)
    if (Localization* loc = Localization::Instance())
      chapterName->SetText(loc->GetString(GameCtrl::ChapterNameKey(chapterType)));
  GameCtrl* gc = GameCtrl::Instance();
  const bool open = gc && gc->IsChapterOpen(chapterType);
  if (chapterBtn) chapterBtn->SetInteractable(open);
  if (lockImage) lockImage->node()->SetActive(!open);
}

void ChapterUIItem::OnChapterBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  auto* select = gc->levelSelectUI ? gc->levelSelectUI->GetComponent<LevelSelectUI>() : nullptr;
  if (!select) {
    eng::Log::Error("ChapterUIItem: levelSelectUI is not set");
    return;
  }
  select->Show(chapterType);
  if (gc->chapterUI)
    if (auto* chapter = gc->chapterUI->GetComponent<ChapterUI>()) chapter->Hide();
}
