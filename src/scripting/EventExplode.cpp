/*
 * Start finds and prepares the SpriteShatter on the same object, and Explode later uses it, so
 * Start has to run first.
 */
#include "scripting/EventExplode.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void EventExplode::Start() {
  _explodable = node()->GetComponent<eng::SpriteShatter>();
  if (_explodable) _explodable->Prepare();
}

void EventExplode::Explode() {
  // Without a shatter component the blast is skipped too; a missing ef, by contrast, still lets
  // the sprite break.
  if (!_explodable) {
    eng::Log::Error("EventExplode on " + node()->Path() + ": no SpriteShatter on the object");
    return;
  }
  _explodable->Explode();
  if (ef)
    ef->doExplosion(node()->Position());
  else
    eng::Log::Error("EventExplode on " + node()->Path() + ": ef is not set");
  eng::Log::Info("doExplosion");
}

void EventExplode::Bind(eng::TypeBuilder<EventExplode>& b) {
  // Found on the object itself at start; shown, not read from data.
  b.Property("_explodable", &EventExplode::_explodable)
      .Field("ef", &EventExplode::ef)
      .Op("Explode", &EventExplode::Explode);
}
