#include "actors/NPCAnim.hpp"

#include "actors/CharacterAnim.hpp"
#include "actors/NPCCtrl.hpp"
#include "core/UConst.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

eng::Animator* NPCAnim::Ani() {
  if (!m_Ani) m_Ani = node()->GetComponent<eng::Animator>();
  return m_Ani.Get();
}

NPCCtrl* NPCAnim::M_NPCCtrl() {
  if (!m_npcCtrl) m_npcCtrl = node()->GetComponentInParent<NPCCtrl>();
  return m_npcCtrl.Get();
}

void NPCAnim::Update() {
  NPCCtrl* ctrl = M_NPCCtrl();
  eng::Animator* ani = Ani();
  if (!ctrl || !ani) {
    if (!reported_) eng::Log::ErrorS("NPCAnim on '", node()->Path(), "': no ", ctrl ? "Animator" : "NPCCtrl");
    reported_ = true;
    return;
  }
  const CharacterMotion motion = ReadMotion(*ctrl);
  const int state = CharacterAnimState(motion, UConst::State_Running);
  if (!motion.isDying && motion.inPlay && motion.grounded)
    eng::Log::Info(state == UConst::State_Running ? "npc walk" : "npc idle");
  ani->SetInteger(UConst::AniKey_PlayerState, state);
}

void NPCAnim::Kill() {
  NPCCtrl* ctrl = M_NPCCtrl();
  LeaveDeathEffect(deathEffect, ctrl ? *ctrl->node() : *node());
}
