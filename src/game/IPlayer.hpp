#pragma once
// The player as the game flow sees it: the few calls a level load, a release and an automatic
// run make. The character controllers (actors layer, above the flow) derive from it, so the
// controller's curPlayer reference is typed and checked at load without the flow knowing them.
#include "engine/scene/Component.hpp"

class IPlayer : public eng::Component {
 public:
  // Cleared when a level places the player; a trap sets it.
  virtual void SetDying(bool dying) = 0;
  virtual bool IsDying() const = 0;
  // The death hop: a jump that ignores every rule.
  virtual void ForceJump() = 0;
  // Jumps before touching ground again (the level's double or unlimited jump).
  virtual void SetJumpCount(int n) = 0;
  // Switches the drag component some levels use; false when the character has none.
  virtual bool EnableDrag(bool on) = 0;
  // Walking input, -1 … 1 of the full speed.
  virtual void Move(float speedR) = 0;
  // Standing on ground at the latest physics step.
  virtual bool IsGrounded() const = 0;
  // The end-of-level feedback: each plays its sound and raises the listener list that the
  // scene data hangs effects on (the ghost of a killed sheep on Failed).
  virtual void Success() = 0;
  virtual void Failed() = 0;

 protected:
  IPlayer() = default;
};
