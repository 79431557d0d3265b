/*
 * Move and Start both go through BeginMove, which tweens the object to targetPos and, on arrival
 * with loop set, calls itself as a replay from the stored start.
 */
#include "scripting/EventMoveToPosition.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"

void EventMoveToPosition::Start() {
  if (moveOnStart) BeginMove(false);
}

void EventMoveToPosition::Move() {
  BeginMove(false);
}

void EventMoveToPosition::BeginMove(bool replay) {
  if (speed <= 0) {
    eng::Log::Error("EventMoveToPosition on " + node()->Path() + ": speed must be positive");
    return;
  }
  // A fresh move records where the object stands now, replacing any startPos from data; a replay
  // snaps back to that record. Each lap therefore takes equally long: 6 m at speed 3 is 2 s.
  if (replay)
    node()->SetPosition(startPos);
  else
    startPos = node()->Position();
  float seconds = (targetPos - startPos).Length() / speed;
  eng::Handle<EventMoveToPosition> self(this);
  eng::TweenMove(node(), targetPos, seconds).OnComplete([self] {
    // loop is read on arrival, so clearing it during a lap lets that lap finish and then stops.
    if (self && self->loop) self->BeginMove(true);
  });
}

void EventMoveToPosition::Bind(eng::TypeBuilder<EventMoveToPosition>& b) {
  b.Field("targetPos", &EventMoveToPosition::targetPos)
      .Field("loop", &EventMoveToPosition::loop)
      .Field("speed", &EventMoveToPosition::speed)
      .Field("startPos", &EventMoveToPosition::startPos)
      .Field("moveOnStart", &EventMoveToPosition::moveOnStart)
      .Op("Move", &EventMoveToPosition::Move);
}
