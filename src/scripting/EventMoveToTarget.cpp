/*
 * Start and Move both lead to BeginMove, which notes the starting point and hands a linear tween
 * to the engine. The tween's completion raises the event and, when looping, starts the next pass
 * from the same startPos.
 */
#include "scripting/EventMoveToTarget.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"

void EventMoveToTarget::Start() {
  if (moveOnStart) BeginMove(false);
}

void EventMoveToTarget::Move() {
  BeginMove(false);
}

void EventMoveToTarget::BeginMove(bool replay) {
  if (!targetTsf) {
    eng::Log::Error("EventMoveToTarget on " + node()->Path() + ": targetTsf is not set");
    return;
  }
  if (speed <= 0) {
    eng::Log::Error("EventMoveToTarget on " + node()->Path() + ": speed must be positive");
    return;
  }
  if (replay)
    node()->SetPosition(startPos);
  else
    startPos = node()->Position();
  eng::Vec3 to = targetTsf->Position();
  // Duration follows from distance: 6 m at the default 3 m/s takes 2 s. The speed check above
  // keeps the divisor positive.
  float seconds = (to - startPos).Length() / speed;
  eng::Handle<EventMoveToTarget> self(this);
  eng::TweenMove(node(), to, seconds).SetEase(eng::Ease::Linear).OnComplete([self] {
    if (!self) return;
    // The replay starts before the event is raised, so listeners of a looping move normally find
    // the node already back at startPos.
    if (self->loop) self->BeginMove(true);
    self->moveEndEvent.Invoke();
  });
}

void EventMoveToTarget::Bind(eng::TypeBuilder<EventMoveToTarget>& b) {
  b.Field("targetTsf", &EventMoveToTarget::targetTsf, eng::Required)
      .Field("loop", &EventMoveToTarget::loop)
      .Field("speed", &EventMoveToTarget::speed)
      .Field("startPos", &EventMoveToTarget::startPos)
      .Field("moveOnStart", &EventMoveToTarget::moveOnStart)
      .Field("moveEndEvent", &EventMoveToTarget::moveEndEvent)
      .Op("Move", &EventMoveToTarget::Move);
}
