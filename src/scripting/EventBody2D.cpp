#include "scripting/EventBody2D.hpp"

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
  rid2D->SetVelocity({0, 0});
}
