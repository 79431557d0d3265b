#include "scripting/EventPlayerJump.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

void EventPlayerJump::PlayerJump() {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || !gc->curPlayer) {
    eng::Log::Error("EventPlayerJump: no current player");
    return;
  }
  gc->curPlayer->ForceJump();
}

void EventPlayerJump::Bind(eng::TypeBuilder<EventPlayerJump>& b) {
  b.Op("PlayerJump", &EventPlayerJump::PlayerJump);
}
