#include "scripting/EventGameLevel.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"

void EventGameLevel::Start() {
  playLevel = node()->GetComponent<PlayLevel>();
  if (!playLevel) eng::Log::Info("playLevel is null");
}

void EventGameLevel::EventResult(bool result) {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || gc->gameState != EGameState::Play) return;
  if (playLevel) playLevel->StopMove();
  if (!result) PlaySound("Lose");
  gc->GameOver(result, false);
}

void EventGameLevel::Bind(eng::TypeBuilder<EventGameLevel>& b) {
  // playLevel is found on the level root at start; data does not set it.
  b.Property("playLevel", &EventGameLevel::playLevel).Op("EventResult", &EventGameLevel::EventResult);
}
