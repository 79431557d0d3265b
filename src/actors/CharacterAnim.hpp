#pragma once
// What PlayerAnim and NPCAnim share: every frame, the animator on this node gets the state read
// from the character's controller (on this node or a parent), and Kill() leaves the death effect
// behind (a listener target in the character's data). A subclass names its controller, keeps
// the handle to it, and says which state moving on the ground shows.
#include <string>

#include "actors/CharacterAnimState.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Animator;
}
class PlayerCtrlBase;

class CharacterAnim : public eng::Component {
 public:
  std::string deathEffect;  // template path under data/, without extension; may be empty
  eng::Handle<eng::Animator> m_Ani;

  // The animator on this node, looked up on first use.
  eng::Animator* Ani();

  void Kill();
  void Update() override;

  static void Bind(eng::TypeBuilder<CharacterAnim>& b);

 protected:
  // A character walks on the ground unless its subclass says otherwise.
  explicit CharacterAnim(int groundMoveState = UConst::State_Walking) : groundMoveState_(groundMoveState) {}

  // The controller, null when there is none; the subclass keeps the typed handle.
  virtual PlayerCtrlBase* Controller() = 0;
  // The controller of type Ctrl here or above, looked up on first use and kept in `held`.
  template <typename Ctrl>
  Ctrl* LookUp(eng::Handle<Ctrl>& held) {
    if (!held) held = node()->GetComponentInParent<Ctrl>();
    return held.Get();
  }
  // Sees the state chosen this frame before it is written.
  virtual void OnState(const CharacterMotion& motion, int state);

 private:
  int groundMoveState_;
  bool reported_ = false;
};
