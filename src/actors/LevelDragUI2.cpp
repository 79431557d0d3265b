/*
 * Lends four play-screen elements to the level while the component is enabled, each paired with a
 * box in the world. Enabling hands the pairs to the follower, which is then stepped in LateUpdate
 * and ended on disable. Only the level label is entered as draggable.
 */
#include "actors/LevelDragUI2.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "ui/PlayUI.hpp"

void LevelDragUI2::OnEnable() {
  PlayUI* ui = UiBoxFollow::LendingScreen("LevelDragUI2");
  // LendingScreen has already logged the missing screen, so leaving quietly is enough.
  if (!ui) return;
  follow_.Begin(Id(), {
      {ui->dragTip, tipBox, &tipBtnPos, false},
      {ui->dragPause, pauseBox, &pauseBtnPos, false},
      {ui->dragReplay, replayBox, &replayBtnPos, false},
      {ui->dragLevelId, levelIDBox, &levelIdPos, true},
  });
}

void LevelDragUI2::Bind(eng::TypeBuilder<LevelDragUI2>& b) {
  b.Field("tipBox", &LevelDragUI2::tipBox, eng::Required)
      .Field("pauseBox", &LevelDragUI2::pauseBox, eng::Required)
      .Field("replayBox", &LevelDragUI2::replayBox, eng::Required)
      .Field("levelIDBox", &LevelDragUI2::levelIDBox, eng::Required)
      .Property("tipBtnPos", &LevelDragUI2::tipBtnPos)
      .Property("pauseBtnPos", &LevelDragUI2::pauseBtnPos)
      .Property("replayBtnPos", &LevelDragUI2::replayBtnPos)
      .Property("levelIdPos", &LevelDragUI2::levelIdPos);
}
