#pragma once
// What a component is told when a contact begins or ends.
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

class Node;
class Component;

struct Collision2D {
  Handle<Node> other;              // the other object
  Handle<Component> otherCollider; // the other object's shape component
  Handle<Component> collider;      // this object's shape component that took part
  // Normal of the first contact point, pointing from the other body into this object: a body
  // landing on top of this one gives (0, -1). Zero for zone (sensor) overlaps.
  Vec2 normal;
  Vec2 point;             // world position of the first contact point (zone form: the other's position)
  Vec2 relativeVelocity;  // other's velocity minus this one's, m/s
  bool isZone = false;    // an overlap with a sensor shape rather than a solid collision
};

}  // namespace eng
