/*
 * On enabling, ties three elements of the play screen to three boxes of the level through one
 * UiBoxFollow, or does nothing when there is no screen to lend them.
 */
#include "actors/LevelDragUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "ui/PlayUI.hpp"

void LevelDragUI::OnEnable() {
  PlayUI* ui = UiBoxFollow::LendingScreen("LevelDragUI");
  if (!ui) return;
  // Each row keeps an element, its box and the address of its position member together; mixing
  // rows would tie a button to another's box.
  follow_.Begin(Id(), {
      {ui->dragTip, tipBox, &tipBtnPos, true},
      {ui->dragPause, pauseBox, &pauseBtnPos, true},
      {ui->dragReplay, replayBox, &replayBtnPos, true},
  });
}

void LevelDragUI::Bind(eng::TypeBuilder<LevelDragUI>& b) {
  b.Field("tipBox", &LevelDragUI::tipBox, eng::Required)
      .Field("pauseBox", &LevelDragUI::pauseBox, eng::Required)
      .Field("replayBox", &LevelDragUI::replayBox, eng::Required)
      .Property("tipBtnPos", &LevelDragUI::tipBtnPos)
      .Property("pauseBtnPos", &LevelDragUI::pauseBtnPos)
      .Property("replayBtnPos", &LevelDragUI::replayBtnPos);
}
