#pragma once
// The card that tells a player who has just cleared a chapter that the next one is open, with a
// button that takes them straight to its level selection (the level is left, as going home does).
// Its texts are layout data; the result screen shows it over a win that finishes the chapter.
#include "engine/ui/Button.hpp"
#include "game/ELevelType.hpp"
#include "ui/BasePanelUI.hpp"

class ChapterOpenUI : public BasePanelUI {
 public:
  eng::Handle<eng::Button> goBtn;
  ELevelType openedType = ELevelType::Vimble;  // the chapter the button leads to

  void BtnEvent() override;
  void OnGoBtnClick();

  static void Bind(eng::TypeBuilder<ChapterOpenUI>& b);
};
