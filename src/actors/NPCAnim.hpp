#pragma once
// Feeds a non-player character's animator its state every frame, from the NPCCtrl on this node
// or a parent; moving on the ground shows as running, and each grounded frame is logged.
#include "actors/CharacterAnim.hpp"
#include "actors/NPCCtrl.hpp"

class NPCAnim : public CharacterAnim {
 public:
  NPCAnim() : CharacterAnim(UConst::State_Running) {}

  eng::Handle<NPCCtrl> m_npcCtrl;
  NPCCtrl* M_NPCCtrl() { return LookUp(m_npcCtrl); }

  static void Bind(eng::TypeBuilder<NPCAnim>& b);

 protected:
  PlayerCtrlBase* Controller() override { return M_NPCCtrl(); }
  // "npc walk" or "npc idle" on every frame on the ground.
  void OnState(const CharacterMotion& motion, int state) override;
};
