#pragma once
// Engine-internal link between a node and its Box2D body. Included by the physics sources only:
// game code never sees Box2D.
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

class Node;
class Rigidbody2D;
class Collider2D;

struct BodyState {
  Node* node = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null: the static body of lone colliders on `node`
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;
  // Node transform as last written to or read from the body; a difference means code moved it.
  Vec2 syncedPosition;
  float syncedRotation = 0;  // degrees
  // The node's pose before the last step, for drawing in between; and what drawing replaced.
  Vec2 poseBeforeStep;
  float rotationBeforeStep = 0;
  bool steppedOnce = false;
  bool posed = false;
  Vec3 localPositionKept;
  float localRotationKept = 0;
  // MovePosition: velocity to restore after the step.
  bool moving = false;
  b2Vec2 velocityBeforeMove{0, 0};
};

// Box2D's limits, checked before it sees a body or shape (its asserts abort the game).
// Below 2^16 m a float still resolves steps finer than b2_linearSlop, which the solver's
// tolerances assume; farther out they mean nothing, and sums of far coordinates leave float range.
inline constexpr float kMaxPhysicsCoordinate = 65536.f;
inline bool InPhysicsRange(Vec2 p) {
  return std::abs(p.x) <= kMaxPhysicsCoordinate && std::abs(p.y) <= kMaxPhysicsCoordinate;  // false for NaN
}

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

}  // namespace eng
