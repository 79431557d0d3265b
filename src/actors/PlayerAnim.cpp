#include "actors/PlayerAnim.hpp"

#include "actors/PlayerCtrl.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"

PlayerAnim::PlayerAnim() : CharacterAnim("PlayerAnim", "PlayerCtrl", UConst::State_Walking) {}

PlayerCtrl* PlayerAnim::MPlayerCtrl() {
  if (!m_playerCtrl) m_playerCtrl = node()->GetComponentInParent<PlayerCtrl>();
  return m_playerCtrl.Get();
}

PlayerCtrlBase* PlayerAnim::Controller() {
  return MPlayerCtrl();
}

void PlayerAnim::Bind(eng::TypeBuilder<PlayerAnim>& b) {
  b.Field("m_playerCtrl", &PlayerAnim::m_playerCtrl);
}
