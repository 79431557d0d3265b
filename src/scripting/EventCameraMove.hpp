#pragma once
// Glides the main camera to a fixed point at a fixed speed, linearly.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

class EventCameraMove : public eng::Component {
 public:
  eng::Vec3 moveToV3{};  // world position
  float speed = 3;       // m/s

  void MoveCamera();

  static void Bind(eng::TypeBuilder<EventCameraMove>& b);
};
