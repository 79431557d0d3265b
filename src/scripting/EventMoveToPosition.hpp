#pragma once
// Moves its object to a fixed world point at a fixed speed, optionally looping (snapping back to
// the start on each arrival).
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

class EventMoveToPosition : public eng::Component {
 public:
  eng::Vec3 targetPos{0, 0, 0};  // world position
  bool loop = false;
  float speed = 3;  // m/s
  eng::Vec3 startPos{};
  bool moveOnStart = false;

  void Start() override;
  void Move();

  static void Bind(eng::TypeBuilder<EventMoveToPosition>& b);

 private:
  void BeginMove(bool replay);
};
