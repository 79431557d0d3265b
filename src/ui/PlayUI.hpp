#pragma once
// The play screen: the walking and jump controls, the level number, and the hint, replay and
// pause buttons. It stays up under the pause, hint and result screens; only a return to the
// main menu hides it. The controls' events are bound to the player in the layout; this screen
// only switches them on and off.
#include "actors/DraggableWidget.hpp"
#include "engine/data/Events.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/GameScreens.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/ButtonDown.hpp"
#include "ui/ButtonPress.hpp"

class PlayUI : public BasePanelUI, public IPlayScreen {
 public:
  // The keys steer the sheep in play; the screen's buttons are reached by pointer (and the back
  // key pauses).
  bool TakesFocus() const override { return false; }
  // Drag components on the hint, replay and pause buttons, the level number and the jump button,
  // disabled in the layout; the special levels switch them on while they run.
  eng::Handle<DraggableWidget> dragTip, dragReplay, dragPause, dragLevelId, dragJump;
  eng::Handle<eng::Button> tipBtn, replayBtn, pauseBtn;
  // Raised instead of the reload by the replay button in the sheep-fly level; that level adds
  // and removes its own listener.
  eng::VoidEvent replaySpecialEvent;
  eng::Handle<ButtonPress> leftBtnPress, rightBtnPress;
  eng::Handle<ButtonDown> jumpBtnDown;
  eng::Handle<ButtonDown> actionBtnDown, runJumpBtnDown;  // bound in the layout only
  eng::Handle<eng::Node> normalRoot;                      // Adventure controls
  eng::Handle<eng::Node> runRoot;                         // Vimble controls
  eng::Handle<eng::UiImage> leftBtnLock, rightBtnLock, jumpBtnLock;
  eng::Handle<eng::UiImage> leftBtnArrow, rightBtnArrow, jumpBtnArrow;
  eng::Handle<eng::UIText> levelText;

  void BtnEvent() override;
  using BasePanelUI::Show;
  // Enters Play and shows the current level's number and its chapter's controls.
  void Show() override;
  // Locks or unlocks walking and jumping; a walk held in the last level does not carry over.
  void CtrlBtn(bool isEnable) override;

  void OnTipBtnClick();
  void OnPauseBtnClick();
  // The back key pauses, as the pause button does (only while playing).
  bool OnBack() override;
  void OnReplayBtnClick();

  static void Bind(eng::TypeBuilder<PlayUI>& b);
};
