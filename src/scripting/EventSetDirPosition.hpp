#pragma once
// Pins its object to one screen edge (as the main camera sees it just after the level starts),
// keeping the other coordinates, then adds an offset.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "scripting/EDirection.hpp"

class EventSetDirPosition : public eng::Component {
 public:
  static constexpr float kDelay = 0.01f;  // s after start, once the camera has its place

  EDirection ePosition = EDirection::TOP;
  eng::Vec3 offset{0, 0, 0};  // m, added to the edge position

  void Start() override;
  void SetDirPosition();

  static void Bind(eng::TypeBuilder<EventSetDirPosition>& b);
};
