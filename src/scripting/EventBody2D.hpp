#pragma once
// Freezes or frees a body from level scripting.
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Component.hpp"

class EventBody2D : public eng::Component {
 public:
  eng::Handle<eng::Rigidbody2D> rid2D;

  // true: moved only by code, not by forces or gravity; false: back to physics.
  void SetIsKinematic(bool enable);
  void SetVelocityZero();

  static void Bind(eng::TypeBuilder<EventBody2D>& b);
};
