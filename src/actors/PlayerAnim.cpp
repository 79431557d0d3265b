/*
 * Binds the player's controller handle by name for the type registry.
 */
#include "actors/PlayerAnim.hpp"

#include "engine/data/TypeRegistry.hpp"

void PlayerAnim::Bind(eng::TypeBuilder<PlayerAnim>& b) {
  b.Field("m_playerCtrl", &PlayerAnim::m_playerCtrl);
}
