#pragma once
// The one user-steered character. Besides the base controller's steps it reads the keyboard
// and game controllers on desktop builds (a desktop player has no on-screen buttons to press)
// through the player's bindings (eng::InputBindings; by default arrows or A/D walk, Space/P/W/Up
// or the right mouse button jump, the d-pad or left stick walk and the A button jumps; the
// controls screen rebinds them). Phone builds are steered only by the play screen's buttons.
#include "actors/DragObjectXY.hpp"
#include "actors/PlayerCtrlBase.hpp"
#include "engine/input/Keys.hpp"

class PlayerCtrl : public PlayerCtrlBase {
 public:
#if defined(__ANDROID__)
  static constexpr bool kKeyboardPath = false;
#else
  static constexpr bool kKeyboardPath = true;
#endif

  // The drag component on the player object; the level enables it or not at load. Looked up on
  // the player's node at first use, which may come before the player first wakes.
  eng::Handle<DragObjectXY> dragPlayer;
  bool isNpc = false;  // skips the keyboard path
  // The design's key fields; the keys actually read are the bindings', whose defaults are these.
  eng::Key m_Left0 = eng::Key::Left, m_Left1 = eng::Key::A;
  eng::Key m_Right0 = eng::Key::Right, m_Right1 = eng::Key::D;
  eng::Key m_Jump0 = eng::Key::P, m_Jump1 = eng::Key::Space, m_Jump2 = eng::Key::W, m_Jump3 = eng::Key::Up;
  eng::PadButton m_JumpPad = eng::PadButton::A;
  float prevLTime = -1;  // s of game time the left keys went down; -1 while up
  float prevRTime = -1;

  DragObjectXY* DragPlayer();
  bool EnableDrag(bool on) override;
  void Awake() override;
  void Update() override;

  // The walking direction from the keys: the direction pressed most recently wins; pressing
  // both in one frame steers left for that frame. Updates the two press times.
  static int KeyDirection(bool leftHeld, bool rightHeld, float now, float& prevL, float& prevR);

  static void Bind(eng::TypeBuilder<PlayerCtrl>& b);

 private:
  void KeyboardStep();
  // Direction the keys and sticks gave last frame. They steer while held and stop the character
  // in the frame they are let go; otherwise they leave Move to the on-screen buttons.
  int keyDir_ = 0;
};
