#pragma once
// What PlayerAnim and NPCAnim share: every frame, the animator on this node gets the state read
// from the character's controller (on this node or a parent), and Kill() leaves the death effect
// behind (a listener target in the character's data). A subclass names its controller, keeps
// the handle to it, and says which state moving on the ground shows.
#include <string>

#include "actors/CharacterAnimState.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Animator;
}
class PlayerCtrlBase;

class CharacterAnim : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<CharacterAnim>& b);

  std::string deathEffect;  // template path under data/, without extension; may be empty
  eng::Handle<eng::Animator> m_Ani;

  // The animator on this node, looked up on first use.
  eng::Animator* Ani();

  void Kill();
  void Update() override;

 protected:
  // `typeName` and `ctrlName` name the pair in the diagnostic for a missing controller.
  CharacterAnim(const char* typeName, const char* ctrlName, int groundMoveState);

  // The controller here or above, looked up on first use; null when there is none.
  virtual PlayerCtrlBase* Controller() = 0;
  // Sees the state chosen this frame before it is written.
  virtual void OnState(const CharacterMotion& motion, int state);

 private:
  const char* typeName_;
  const char* ctrlName_;
  int groundMoveState_;
  bool reported_ = false;
};
