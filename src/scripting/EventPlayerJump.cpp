/*
 * Looks up the current player afresh on each call and forces a jump on it; without a player it
 * logs an error and does nothing.
 */
#include "scripting/EventPlayerJump.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

void EventPlayerJump::PlayerJump() {
  PlayerCtrlBase* player = PlayerCtrlBase::Current();
  if (!player) {
    eng::Log::Error("EventPlayerJump: no current player");
    return;
  }
  player->ForceJump();
}

void EventPlayerJump::Bind(eng::TypeBuilder<EventPlayerJump>& b) {
  b.Op("PlayerJump", &EventPlayerJump::PlayerJump);
}
