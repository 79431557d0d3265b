#pragma once
// Bumps its object up (or down) a little and back, raising a list after the outward move. While
// a bump runs further Move calls are refused; without moveBack the box moves once for good.
#include <climits>

#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "scripting/EDirection.hpp"

class EventBoxMove : public eng::Component {
 public:
  EDirection moveDirection = EDirection::TOP;  // TOP or BOTTOM; any other value does not move
  bool isMoveing = false;
  float moveDis = 0.2f;  // m
  float moveDur = 0.1f;  // s for each half of the bump
  bool moveBack = true;
  eng::VoidEvent moveToOnComplete;
  int eventCount = INT_MAX;
  int curEventCount = 0;

  void Move();

  static void Bind(eng::TypeBuilder<EventBoxMove>& b);

 private:
  void OutwardDone();
  // +1 for TOP, -1 for BOTTOM, 0 for no motion.
  float Sign() const;
};
