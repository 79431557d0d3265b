#include "scripting/EventRegistration.hpp"

#include "engine/TypeRegistry.hpp"
#include "scripting/EventBase.hpp"
#include "scripting/EventBody2D.hpp"
#include "scripting/EventBoxMove.hpp"
#include "scripting/EventExplode.hpp"
#include "scripting/EventMoveToPosition.hpp"
#include "scripting/EventMoveToTarget.hpp"

void RegisterEventComponents(eng::TypeRegistry& r) {
  r.Register<EventBase>("EventBase");
  r.Register<EventBoxMove>("EventBoxMove")
      .Field("moveDirection", &EventBoxMove::moveDirection)
      .Field("isMoveing", &EventBoxMove::isMoveing)
      .Field("moveDis", &EventBoxMove::moveDis)
      .Field("moveDur", &EventBoxMove::moveDur)
      .Field("moveBack", &EventBoxMove::moveBack)
      .Field("moveToOnComplete", &EventBoxMove::moveToOnComplete)
      .Field("eventCount", &EventBoxMove::eventCount)
      .Field("curEventCount", &EventBoxMove::curEventCount)
      .Op("Move", &EventBoxMove::Move);
  r.Register<EventExplode>("EventExplode")
      .Field("_explodable", &EventExplode::_explodable)
      .Field("ef", &EventExplode::ef)
      .Op("Explode", &EventExplode::Explode);
  r.Register<EventMoveToPosition>("EventMoveToPosition")
      .Field("targetPos", &EventMoveToPosition::targetPos)
      .Field("loop", &EventMoveToPosition::loop)
      .Field("speed", &EventMoveToPosition::speed)
      .Field("startPos", &EventMoveToPosition::startPos)
      .Field("moveOnStart", &EventMoveToPosition::moveOnStart)
      .Op("Move", &EventMoveToPosition::Move);
  r.Register<EventMoveToTarget>("EventMoveToTarget")
      .Field("targetTsf", &EventMoveToTarget::targetTsf)
      .Field("loop", &EventMoveToTarget::loop)
      .Field("speed", &EventMoveToTarget::speed)
      .Field("startPos", &EventMoveToTarget::startPos)
      .Field("moveOnStart", &EventMoveToTarget::moveOnStart)
      .Field("moveEndEvent", &EventMoveToTarget::moveEndEvent)
      .Op("Move", &EventMoveToTarget::Move);
  r.Register<EventBody2D>("EventBody2D")
      .Field("rid2D", &EventBody2D::rid2D)
      .Op("SetIsKinematic", &EventBody2D::SetIsKinematic)
      .Op("SetVelocityZero", &EventBody2D::SetVelocityZero);
}
