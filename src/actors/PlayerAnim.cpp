#include "actors/PlayerAnim.hpp"

#include "actors/CharacterAnim.hpp"
#include "actors/PlayerCtrl.hpp"
#include "core/UConst.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

eng::Animator* PlayerAnim::Ani() {
  if (!m_Ani) m_Ani = node()->GetComponent<eng::Animator>();
  return m_Ani.Get();
}

PlayerCtrl* PlayerAnim::MPlayerCtrl() {
  if (!m_playerCtrl) m_playerCtrl = node()->GetComponentInParent<PlayerCtrl>();
  return m_playerCtrl.Get();
}

void PlayerAnim::Update() {
  PlayerCtrl* ctrl = MPlayerCtrl();
  eng::Animator* ani = Ani();
  if (!ctrl || !ani) {
    if (!reported_)
      eng::Log::ErrorS("PlayerAnim on '", node()->Path(), "': no ", ctrl ? "Animator" : "PlayerCtrl");
    reported_ = true;
    return;
  }
  ani->SetInteger(UConst::AniKey_PlayerState, CharacterAnimState(ReadMotion(*ctrl), UConst::State_Walking));
}

void PlayerAnim::Kill() {
  PlayerCtrl* ctrl = MPlayerCtrl();
  LeaveDeathEffect(deathEffect, ctrl ? *ctrl->node() : *node());
}
