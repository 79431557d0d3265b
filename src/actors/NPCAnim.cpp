/*
 * Logs whether a living, grounded non-player character walks or idles, and binds its controller
 * handle by name.
 */
#include "actors/NPCAnim.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

void NPCAnim::OnState(const CharacterMotion& motion, int state) {
  if (!motion.isDying && motion.inPlay && motion.grounded)
    eng::Log::Info(state == UConst::State_Running ? "npc walk" : "npc idle");
}

void NPCAnim::Bind(eng::TypeBuilder<NPCAnim>& b) {
  b.Field("m_npcCtrl", &NPCAnim::m_npcCtrl);
}
