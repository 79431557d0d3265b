#pragma once
// The animation state of a walking character, from what its controller shows this frame. Shared
// by PlayerAnim and NPCAnim, which differ only in the state for moving on the ground.
#include "core/UConst.hpp"

struct CharacterMotion {
  bool isDying = false;
  bool inPlay = false;  // the game state is Play
  bool grounded = false;
  float aimSpeed = 0;  // m/s the controller steers at
  float speedY = 0;    // m/s, up positive
};

// Thresholds in m/s: steering counts as moving above kMoveThreshold; in the air the character
// rises above kRiseThreshold and falls below kFallThreshold, and shows idle in between (the top
// of a jump).
constexpr float kMoveThreshold = 0.01f;
constexpr float kRiseThreshold = 0.1f;
constexpr float kFallThreshold = -0.01f;

// Dying outranks everything, even outside play; outside play the character is idle.
constexpr int CharacterAnimState(const CharacterMotion& m, int groundMoveState) {
  if (m.isDying) return UConst::State_Dying;
  if (!m.inPlay) return UConst::State_Idle;
  if (m.grounded) {
    const float speed = m.aimSpeed < 0 ? -m.aimSpeed : m.aimSpeed;
    return speed > kMoveThreshold ? groundMoveState : UConst::State_Idle;
  }
  if (m.speedY > kRiseThreshold) return UConst::State_JumpLoop;
  if (m.speedY < kFallThreshold) return UConst::State_FallingDown;
  return UConst::State_Idle;
}
