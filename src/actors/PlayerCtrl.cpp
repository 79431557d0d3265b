/*
 * Turns held keys, pad and mouse buttons into the base controller's Move, Jump and gravity calls.
 * The input step runs ahead of the base update, so the moving event raised there already sees this
 * frame's aim speed. The last direction is kept between frames, which lets a release be told from
 * no input at all.
 */
#include "actors/PlayerCtrl.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "game/GameCtrl.hpp"

DragObjectXY* PlayerCtrl::DragPlayer() {
  if (!dragPlayer) dragPlayer = node()->GetComponent<DragObjectXY>();
  return dragPlayer.Get();
}

bool PlayerCtrl::EnableDrag(bool on) {
  DragObjectXY* drag = DragPlayer();
  if (drag) drag->SetEnabled(on);
  return drag != nullptr;
}

void PlayerCtrl::Update() {
  if (kKeyboardPath && !isNpc) KeyboardStep();
  PlayerCtrlBase::Update();
}

int PlayerCtrl::KeyDirection(bool leftHeld, bool rightHeld, float now, float& prevL, float& prevR) {
  int dir = 0;
  if (leftHeld) {
    // The press time is stamped once and kept while held. With left down since 1.0 s and right
    // since 2.0 s, 1.0 > 2.0 fails and dir is 0 here, then the right branch makes it 1.
    if (prevL < 0) prevL = now;
    dir = prevL > prevR ? -1 : 0;
  } else {
    prevL = -1;
  }
  if (rightHeld) {
    if (prevR < 0) prevR = now;
    // Strictly later: keys pressed in the same frame carry equal times, so right does not override
    // the left found above.
    if (prevR > prevL) dir = 1;
  } else {
    prevR = -1;
  }
  return dir;
}

void PlayerCtrl::KeyboardStep() {
  using eng::Input::GetKey;
  using eng::Input::GetKeyDown;
  using eng::Input::GetKeyUp;
  const float now = static_cast<float>(eng::Time::Now());
  int dir = KeyDirection(GetKey(m_Left0) || GetKey(m_Left1), GetKey(m_Right0) || GetKey(m_Right1), now,
                         prevLTime, prevRTime);
  // The pad is asked only when the keys give no direction.
  if (dir == 0) dir = eng::Input::PadWalkDirection();
  // The keyDir_ test sends one Move(0) in the frame the input ends; without it the character would
  // keep its last aim speed.
  if (dir != 0 || keyDir_ != 0) Move(static_cast<float>(dir));
  keyDir_ = dir;

  const bool down = GetKeyDown(m_Jump0) || GetKeyDown(m_Jump1) || GetKeyDown(m_Jump2) ||
                    GetKeyDown(m_Jump3) || eng::Input::GetMouseButtonDown(eng::kMouseRight) ||
                    eng::Input::GetPadButtonDown(m_JumpPad);
  const bool up = GetKeyUp(m_Jump0) || GetKeyUp(m_Jump1) || GetKeyUp(m_Jump2) || GetKeyUp(m_Jump3) ||
                  eng::Input::GetMouseButtonUp(eng::kMouseRight) || eng::Input::GetPadButtonUp(m_JumpPad);
  // Keys act only in play (walking is refused elsewhere by Move itself): Space behind the pause
  // screen must not jump.
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || gc->gameState != EGameState::Play) return;
  if (down) Jump();
  // Letting go during the rise brings the falling gravity in early, so a short press gives a lower
  // hop.
  if (up) SwitchGravityScale(false);
}

void PlayerCtrl::Bind(eng::TypeBuilder<PlayerCtrl>& b) {
  b.Field("isNpc", &PlayerCtrl::isNpc)
      .Field("m_Left0", &PlayerCtrl::m_Left0)
      .Field("m_Left1", &PlayerCtrl::m_Left1)
      .Field("m_Right0", &PlayerCtrl::m_Right0)
      .Field("m_Right1", &PlayerCtrl::m_Right1)
      .Field("m_Jump0", &PlayerCtrl::m_Jump0)
      .Field("m_Jump1", &PlayerCtrl::m_Jump1)
      .Field("m_Jump2", &PlayerCtrl::m_Jump2)
      .Field("m_Jump3", &PlayerCtrl::m_Jump3)
      .Field("m_JumpPad", &PlayerCtrl::m_JumpPad)
      .Property("prevLTime", &PlayerCtrl::prevLTime)
      .Property("prevRTime", &PlayerCtrl::prevRTime);
}
