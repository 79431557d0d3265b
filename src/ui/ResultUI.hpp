#pragma once
// The result screen at the end of a level: win or loss text, replay, main menu, and after a win
// the next level when the chapter has one that is built.
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "game/ELevelType.hpp"
#include "game/GameScreens.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/ChapterOpenUI.hpp"

class GameCtrl;

class ResultUI : public BasePanelUI, public IResultScreen {
 public:
  eng::Handle<eng::Button> replayBtn, mainBtn, nextBtn;
  eng::Handle<eng::UIText> resultText;
  bool levelResult = false;  // true: won
  // The level the next button loads; written only when a next level exists.
  int nextLevelId = 0;
  ELevelType nextLevelType = ELevelType::None;
  eng::Handle<eng::Node> winCheer;  // layout: shown with a win only (a happy sheep on the window)
  // Layout: the card shown over the win that clears the first chapter (the second is open now).
  eng::Handle<ChapterOpenUI> chapterOpenCard;

  void BtnEvent() override;
  using BasePanelUI::Show;
  // Sets the result text and levelResult, then shows the screen.
  void Show(bool result) override;
  void Show() override;

  void OnReplayBtnClick();
  void OnMainBtnClick();
  // The back key goes home, as the main-menu button does.
  bool OnBack() override { return PressButton(mainBtn.Get()) || true; }
  void OnNextBtnClick();

  static void Bind(eng::TypeBuilder<ResultUI>& b);

 private:
  // Replay, home and (when shown) next, evenly spaced about the layout's centre button.
  void CentreButtons();
  // Whether this win clears the first chapter: its last level, with the second chapter open.
  static bool ClearsFirstChapter(const GameCtrl& gc);
  bool chapterCardShown_ = false;  // once a run: a replayed last level does not nag
  bool rowRead_ = false;
  float rowSpacing_ = 0, rowCentre_ = 0;
};
