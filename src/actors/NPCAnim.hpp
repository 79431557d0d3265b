#pragma once
// Feeds a non-player character's animator its state every frame, from the NPCCtrl on this node
// or a parent; moving on the ground shows as running. Kill() leaves the death effect behind.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Animator;
}
class NPCCtrl;

class NPCAnim : public eng::Component {
 public:
  std::string deathEffect;  // template path under data/, without extension; may be empty
  eng::Handle<eng::Animator> m_Ani;
  eng::Handle<NPCCtrl> m_npcCtrl;

  eng::Animator* Ani();
  NPCCtrl* M_NPCCtrl();

  void Kill();
  void Update() override;

 private:
  bool reported_ = false;
};
