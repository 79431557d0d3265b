/*
 * Two level operations on the body in rid2D; with the reference empty, each logs an error and does
 * nothing.
 */
#include "scripting/EventBody2D.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void EventBody2D::SetIsKinematic(bool enable) {
  if (!rid2D) {
    eng::Log::Error("rid2D is null");
    return;
  }
  rid2D->SetKinematic(enable);
}

void EventBody2D::SetVelocityZero() {
  if (!rid2D) {
    eng::Log::Error("EventBody2D on " + node()->Path() + ": rid2D is not set");
    return;
  }
  // The body type is left alone, so a dynamic body can pick up speed again from gravity.
  rid2D->SetVelocity({0, 0});
}

void EventBody2D::Bind(eng::TypeBuilder<EventBody2D>& b) {
  b.Field("rid2D", &EventBody2D::rid2D)
      .Op("SetIsKinematic", &EventBody2D::SetIsKinematic)
      .Op("SetVelocityZero", &EventBody2D::SetVelocityZero);
}
