/*
 * On enable, builds one entry per play-screen element, pairing it with its box, its position field
 * and whether it is dragged, and hands the list to follow_, which LateUpdate steps and OnDisable
 * ends. LevelDragUI2 reuses this path through the virtual methods: its buttons go in as not
 * dragged, its label as dragged.
 */
#include "actors/LevelDragUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "ui/PlayUI.hpp"

void LevelDragUI::OnEnable() {
  PlayUI* ui = UiBoxFollow::LendingScreen(Who());
  if (!ui) return;
  const bool dragged = ButtonsDragged();
  std::vector<UiBoxFollow::Entry> entries{
      {ui->dragTip, tipBox, &tipBtnPos, dragged},
      {ui->dragPause, pauseBox, &pauseBtnPos, dragged},
      {ui->dragReplay, replayBox, &replayBtnPos, dragged},
  };
  // Has to come before Begin, which takes the list by move.
  AddEntries(*ui, entries);
  follow_.Begin(Id(), std::move(entries));
}

void LevelDragUI2::AddEntries(PlayUI& ui, std::vector<UiBoxFollow::Entry>& entries) {
  entries.push_back({ui.dragLevelId, levelIDBox, &levelIdPos, true});
}

void LevelDragUI::Bind(eng::TypeBuilder<LevelDragUI>& b) {
  b.Field("tipBox", &LevelDragUI::tipBox, eng::Required)
      .Field("pauseBox", &LevelDragUI::pauseBox, eng::Required)
      .Field("replayBox", &LevelDragUI::replayBox, eng::Required)
      .Property("tipBtnPos", &LevelDragUI::tipBtnPos)
      .Property("pauseBtnPos", &LevelDragUI::pauseBtnPos)
      .Property("replayBtnPos", &LevelDragUI::replayBtnPos);
}

// The buttons' fields come from LevelDragUI, its registered base.
void LevelDragUI2::Bind(eng::TypeBuilder<LevelDragUI2>& b) {
  b.Field("levelIDBox", &LevelDragUI2::levelIDBox, eng::Required).Property("levelIdPos", &LevelDragUI2::levelIdPos);
}
