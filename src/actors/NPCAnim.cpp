#include "actors/NPCAnim.hpp"

#include "actors/NPCCtrl.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

NPCAnim::NPCAnim() : CharacterAnim("NPCAnim", "NPCCtrl", UConst::State_Running) {}

NPCCtrl* NPCAnim::M_NPCCtrl() {
  if (!m_npcCtrl) m_npcCtrl = node()->GetComponentInParent<NPCCtrl>();
  return m_npcCtrl.Get();
}

PlayerCtrlBase* NPCAnim::Controller() {
  return M_NPCCtrl();
}

void NPCAnim::OnState(const CharacterMotion& motion, int state) {
  if (!motion.isDying && motion.inPlay && motion.grounded)
    eng::Log::Info(state == UConst::State_Running ? "npc walk" : "npc idle");
}

void NPCAnim::Bind(eng::TypeBuilder<NPCAnim>& b) {
  b.Field("m_npcCtrl", &NPCAnim::m_npcCtrl);
}
