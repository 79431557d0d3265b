/*
 * Turns key, mouse and pad input into the player's Move and Jump calls, just before the base
 * class's Update each frame. KeyboardStep reads the bindings loaded in Awake, lets KeyDirection
 * settle left against right, and turns to the stick when that gives 0. A character with isNpc set
 * skips both the loading and the step.
 */
#include "actors/PlayerCtrl.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "game/GameCtrl.hpp"

DragObjectXY* PlayerCtrl::DragPlayer() {
  if (!dragPlayer) dragPlayer = node()->GetComponent<DragObjectXY>();
  return dragPlayer.Get();
}

// Returns whether the node has a DragObjectXY to switch, not its new state.
bool PlayerCtrl::EnableDrag(bool on) {
  DragObjectXY* drag = DragPlayer();
  if (drag) drag->SetEnabled(on);
  return drag != nullptr;
}

void PlayerCtrl::Update() {
  if (kKeyboardPath && !isNpc) KeyboardStep();
  PlayerCtrlBase::Update();
}

// The later press wins while both keys are held. prevL and prevR keep the time each press began,
// and -1 marks a key as up, so they must persist between calls. With left held since 2.0 and right
// pressed at 3.0, the first test gives -1, then 3.0 > 2.0 turns it to 1.
int PlayerCtrl::KeyDirection(bool leftHeld, bool rightHeld, float now, float& prevL, float& prevR) {
  int dir = 0;
  if (leftHeld) {
    if (prevL < 0) prevL = now;
    dir = prevL > prevR ? -1 : 0;
  } else {
    prevL = -1;
  }
  if (rightHeld) {
    if (prevR < 0) prevR = now;
    if (prevR > prevL) dir = 1;
  } else {
    prevR = -1;
  }
  return dir;
}

void PlayerCtrl::Awake() {
  PlayerCtrlBase::Awake();
  // The player's own keys, as the controls screen left them in the preferences.
  if (!isNpc) eng::InputBindings::Get().Load();
}

void PlayerCtrl::KeyboardStep() {
  using eng::InputAction;
  const eng::InputBindings& keys = eng::InputBindings::Get();
  const eng::InputSystem* in = eng::InputSystem::Current();
  const float now = static_cast<float>(eng::Time::Now());
  int dir = KeyDirection(keys.Held(InputAction::WalkLeft, in), keys.Held(InputAction::WalkRight, in), now, prevLTime,
                         prevRTime);
  // The stick walks whatever the buttons are bound to.
  if (dir == 0 && in) {
    const eng::Vec2 stick = in->PadStick();
    dir = stick.x >= 0.5f ? 1 : stick.x <= -0.5f ? -1 : 0;
  }
  // The frame after a release still sends one Move(0) to stop the walk; after that an idle
  // keyboard and stick send nothing.
  if (dir != 0 || keyDir_ != 0) Move(static_cast<float>(dir));
  keyDir_ = dir;

  const bool down = keys.Down(InputAction::Jump, in) || eng::Input::GetMouseButtonDown(eng::kMouseRight);
  const bool up = keys.Up(InputAction::Jump, in) || eng::Input::GetMouseButtonUp(eng::kMouseRight);
  // Keys act only in play (walking is refused elsewhere by Move itself): Space behind the pause
  // screen must not jump.
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || gc->gameState != EGameState::Play) return;
  if (down) Jump();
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
