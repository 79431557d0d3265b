#pragma once
// Feeds a non-player character's animator its state every frame, from the NPCCtrl on this node
// or a parent; moving on the ground shows as running, and each grounded frame is logged.
#include "actors/CharacterAnim.hpp"

class NPCCtrl;

class NPCAnim : public CharacterAnim {
 public:
  static void Bind(eng::TypeBuilder<NPCAnim>& b);

  NPCAnim();

  eng::Handle<NPCCtrl> m_npcCtrl;
  NPCCtrl* M_NPCCtrl();

 protected:
  PlayerCtrlBase* Controller() override;
  void OnState(const CharacterMotion& motion, int state) override;
};
