#include "scripting/EventExplode.hpp"

#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void EventExplode::Start() {
  _explodable = node()->GetComponent<eng::SpriteShatter>();
  if (_explodable) _explodable->Prepare();
}

void EventExplode::Explode() {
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
