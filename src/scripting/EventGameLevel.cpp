/*
 * Passes a win or loss from level scripting to GameCtrl::LevelResult, along with a callback that
 * stops the automatic run and plays the loss sound.
 */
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
  if (!gc) return;
  eng::Handle<EventGameLevel> self(this);
  // The callback may run after this call returns, so it holds a handle to the component and its
  // own copy of `result`.
  gc->LevelResult(result, [self, result] {
    if (self && self->playLevel) self->playLevel->StopMove();
    if (!result) PlaySound("Lose");
  });
}

void EventGameLevel::Bind(eng::TypeBuilder<EventGameLevel>& b) {
  // playLevel is found on the level root at start; data does not set it.
  b.Property("playLevel", &EventGameLevel::playLevel).Op("EventResult", &EventGameLevel::EventResult);
}
