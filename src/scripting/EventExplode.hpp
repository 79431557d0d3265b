#pragma once
// Shatters its object's sprite on a level event and sets off a blast at the object's place.
#include "actors/ExplosionForce.hpp"
#include "engine/physics/SpriteShatter.hpp"
#include "engine/scene/Component.hpp"

class EventExplode : public eng::Component {
 public:
  eng::Handle<eng::SpriteShatter> _explodable;  // found on the same object at start
  eng::Handle<ExplosionForce> ef;

  void Start() override;
  void Explode();

  static void Bind(eng::TypeBuilder<EventExplode>& b);
};
