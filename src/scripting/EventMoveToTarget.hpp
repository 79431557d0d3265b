#pragma once
// Moves its object to another node's position (read as each move begins) at a fixed speed,
// linearly, optionally looping; raises moveEndEvent on every arrival.
#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Node.hpp"

class EventMoveToTarget : public eng::Component {
 public:
  eng::Handle<eng::Node> targetTsf;
  bool loop = false;
  float speed = 3;  // m/s
  eng::Vec3 startPos{};
  bool moveOnStart = false;
  eng::VoidEvent moveEndEvent;

  void Start() override;
  void Move();

  static void Bind(eng::TypeBuilder<EventMoveToTarget>& b);

 private:
  void BeginMove(bool replay);
};
