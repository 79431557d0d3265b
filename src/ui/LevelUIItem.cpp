/*
 * Turns a chapter and a level number into the state of one tile, and starts that level when the
 * tile is pressed. Init works out the state from the controller's level list and progress and
 * stores it in the item; the press handler relies on those stored flags. Since tiles are reused,
 * Init sets every optional part on or off each time, so nothing is left over from the previous
 * level.
 */
#include "ui/LevelUIItem.hpp"

#include <string>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SceneLookup.hpp"
#include "game/SoundHook.hpp"
#include "ui/LevelSelectUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/UIShake.hpp"

void LevelUIItem::Init(ELevelType lt, int _levelId) {
  levelId = _levelId;
  levelType = lt;
  GameCtrl* gc = GameCtrl::Instance();
  const auto* list = gc ? gc->GetLevelList(lt) : nullptr;
  const int count = list ? static_cast<int>(list->size()) : 0;
  // In a chapter of 25 levels the tile for level 26 is hidden here. A missing controller or list
  // counts as 0 levels, so with ids starting at 1 the code below can use gc without a check.
  if (count < levelId) {
    node()->SetActive(false);
    return;
  }
  node()->SetActive(true);
  // A level without a template never shows as open: pressing it would do nothing.
  isComingSoon = !gc->IsLevelBuilt(lt, levelId);
  isLevelOpen = !isComingSoon && gc->IsLevelOpen(lt, levelId);
  // Cleared means at or below the furthest cleared level: with 12 cleared, level 12 gets its mark
  // and level 13 does not.
  isCleared = !isComingSoon && levelId <= gc->GetMaxOpenLevel(lt);
  // The padlock covers both closed cases, not yet reached and not yet built, because isLevelOpen
  // is false for each.
  if (lockImage) lockImage->node()->SetActive(!isLevelOpen);
  if (clearedImage) clearedImage->node()->SetActive(isCleared);
  if (comingSoon) comingSoon->SetActive(isComingSoon);
  if (idText) {
    idText->node()->SetActive(isLevelOpen);
    idText->SetText(std::to_string(levelId));
  }
  if (!levelBtn) {
    eng::Log::ErrorS(node()->Path(), ": LevelUIItem without levelBtn");
    return;
  }
  // One handler, whatever page or chapter the item showed before.
  levelBtn->onClick.RemoveAllListeners();
  levelBtn->onClick.AddListener([this] { OnLevelBtnClick(); }, this);
}

void LevelUIItem::OnLevelBtnClick() {
  PlaySound("ButtonUI");
  eng::Log::InfoS("level btn press : ", levelId);
  if (isComingSoon) eng::Log::InfoS("level ", levelId, " is coming soon");
  // A coming-soon level also ends here, since Init never marks it open.
  if (!isLevelOpen) {
    // Not yet: the tile shakes its head.
    PlaySound("Locked");
    if (auto* shake = node()->GetComponent<UIShake>()) shake->Play();
    return;
  }
  eng::Log::Info("进入游戏");
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) {
    eng::Log::Error("LevelUIItem: no GameCtrl");
    return;
  }
  // The controller runs this only once the level is in place; a refused load leaves the
  // selection on screen.
  gc->LoadGameLevel(levelType, levelId, [] {
    // The callback captures nothing and looks the controller up again, so it does not depend on
    // this tile or on the pointer above still being valid when the load finishes.
    GameCtrl* ctrl = GameCtrl::Instance();
    if (!ctrl) return;
    if (PlayUI* play = ComponentOn<PlayUI>(ctrl->playUI, "playUI", "PlayUI")) play->Show();
    // The selection is hidden even if no play screen was found.
    if (ctrl->levelSelectUI)
      if (auto* select = ctrl->levelSelectUI->GetComponent<LevelSelectUI>()) select->Hide();
  });
}

void LevelUIItem::Bind(eng::TypeBuilder<LevelUIItem>& b) {
  b.Field("idText", &LevelUIItem::idText)
      .Field("lockImage", &LevelUIItem::lockImage)
      .Field("levelBtn", &LevelUIItem::levelBtn, eng::Required)
      .Field("clearedImage", &LevelUIItem::clearedImage)
      .Field("comingSoon", &LevelUIItem::comingSoon)
      .Property("isLevelOpen", &LevelUIItem::isLevelOpen)
      .Property("isComingSoon", &LevelUIItem::isComingSoon)
      .Property("isCleared", &LevelUIItem::isCleared)
      .Property("levelId", &LevelUIItem::levelId)
      .Property("levelType", &LevelUIItem::levelType);
}
