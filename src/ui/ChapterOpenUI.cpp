/*
 * Leads from the card's button into the opened chapter's level selection: the card hides at once,
 * and the rest runs as the fade's midpoint.
 */
#include "ui/ChapterOpenUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/LevelSelectUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/ResultUI.hpp"

void ChapterOpenUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (goBtn) goBtn->onClick.AddListener([this] { OnGoBtnClick(); }, this);
}

void ChapterOpenUI::OnGoBtnClick() {
  PlaySound("ButtonUI");
  Hide();
  // Copied because the step may run after this call returns; the lambda then needs nothing from
  // the panel.
  const ELevelType type = openedType;
  ingame::FadeThen([type] {
    GameCtrl* gc = GameCtrl::Instance();
    if (!gc) return;
    auto* select = gc->levelSelectUI ? gc->levelSelectUI->GetComponent<LevelSelectUI>() : nullptr;
    // Checked before anything is hidden or released, so a failed lookup leaves the level in place.
    if (!select) {
      eng::Log::Error("ChapterOpenUI: levelSelectUI is not set");
      return;
    }
    if (ResultUI* result = ingame::Panel<ResultUI>(&GameCtrl::resultUI, "resultUI")) result->Hide();
    if (PlayUI* play = ingame::Panel<PlayUI>(&GameCtrl::playUI, "playUI")) play->Hide();
    gc->ReleaseCurGameLevel();
    select->Show(type);
  });
}

void ChapterOpenUI::Bind(eng::TypeBuilder<ChapterOpenUI>& b) {
  b.Field("goBtn", &ChapterOpenUI::goBtn).Field("openedType", &ChapterOpenUI::openedType);
}
