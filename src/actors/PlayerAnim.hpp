#pragma once
// Feeds the player's animator its state every frame, from the PlayerCtrl on this node or a
// parent. Kill() leaves the death effect behind (a listener target in the character's data).
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Animator;
}
class PlayerCtrl;

class PlayerAnim : public eng::Component {
 public:
  std::string deathEffect;  // template path under data/, without extension; may be empty
  eng::Handle<eng::Animator> m_Ani;
  eng::Handle<PlayerCtrl> m_playerCtrl;

  // Looked up on first use: the animator on this node, the controller here or above.
  eng::Animator* Ani();
  PlayerCtrl* MPlayerCtrl();

  void Kill();
  void Update() override;

 private:
  bool reported_ = false;
};
