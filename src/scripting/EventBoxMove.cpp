/*
 * Runs a bump as two chained tweens: Move starts the outward one, its completion calls
 * OutwardDone, and that raises the event list and starts the way back. isMoveing is the lock
 * between them, set in Move and cleared when the return ends.
 */
#include "scripting/EventBoxMove.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"

float EventBoxMove::Sign() const {
  switch (moveDirection) {
    case EDirection::TOP:
      return 1;
    case EDirection::BOTTOM:
      return -1;
    default:
      return 0;
  }
}

void EventBoxMove::Move() {
  if (isMoveing) return;
  isMoveing = true;
  float sign = Sign();
  if (sign == 0) return;  // stays "moving": the box never bumps
  // The completion holds a handle, not a raw pointer, so it does nothing once the component is
  // gone.
  eng::Handle<EventBoxMove> self(this);
  eng::TweenMoveY(node(), node()->Position().y + sign * moveDis, moveDur).OnComplete([self] {
    if (self) self->OutwardDone();
  });
}

void EventBoxMove::OutwardDone() {
  // Caps how often the list is raised, not how often the box bumps: with eventCount 1 the second
  // bump still moves but raises nothing.
  if (curEventCount < eventCount) {
    eng::Log::Info("执行move to finish event");
    ++curEventCount;
    moveToOnComplete.Invoke();
  }
  // Leaving here keeps isMoveing set, which is what makes a one-way move final.
  if (!moveBack) return;
  eng::Handle<EventBoxMove> self(this);
  // Undoes the outward step: from y 1 with TOP and 0.2 the box went to 1.2 and now returns to 1.
  eng::TweenMoveY(node(), node()->Position().y - Sign() * moveDis, moveDur).OnComplete([self] {
    if (self) self->isMoveing = false;
  });
}

void EventBoxMove::Bind(eng::TypeBuilder<EventBoxMove>& b) {
  b.Field("moveDirection", &EventBoxMove::moveDirection)
      .Field("isMoveing", &EventBoxMove::isMoveing)
      .Field("moveDis", &EventBoxMove::moveDis)
      .Field("moveDur", &EventBoxMove::moveDur)
      .Field("moveBack", &EventBoxMove::moveBack)
      .Field("moveToOnComplete", &EventBoxMove::moveToOnComplete)
      .Field("eventCount", &EventBoxMove::eventCount)
      .Field("curEventCount", &EventBoxMove::curEventCount)
      .Op("Move", &EventBoxMove::Move);
}
