#include "scripting/EventRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "scripting/EventBase.hpp"
#include "scripting/EventBody2D.hpp"
#include "scripting/EventBoxMove.hpp"
#include "scripting/EventCameraMove.hpp"
#include "scripting/EventExplode.hpp"
#include "scripting/EventGameLevel.hpp"
#include "scripting/EventMoveToPosition.hpp"
#include "scripting/EventMoveToTarget.hpp"
#include "scripting/EventPlaySound.hpp"
#include "scripting/EventPlayerJump.hpp"
#include "scripting/EventSetDirPosition.hpp"
#include "scripting/EventSetParent.hpp"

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
  r.Register<EventCameraMove>("EventCameraMove")
      .Field("moveToV3", &EventCameraMove::moveToV3)
      .Field("speed", &EventCameraMove::speed)
      .Op("MoveCamera", &EventCameraMove::MoveCamera);
  r.Register<EventExplode>("EventExplode")
      // Found on the object itself at start; shown, not read from data.
      .Property("_explodable",
                [](const EventExplode& e) {
                  return eng::Handle<eng::Node>(e._explodable ? e._explodable->node() : nullptr);
                })
      .Field("ef", &EventExplode::ef)
      .Op("Explode", &EventExplode::Explode);
  // playLevel is found on the level root at start; data does not set it.
  r.Register<EventGameLevel>("EventGameLevel")
      .Property("playLevel",
                [](const EventGameLevel& e) {
                  return eng::Handle<eng::Node>(e.playLevel ? e.playLevel->node() : nullptr);
                })
      .Op("EventResult", &EventGameLevel::EventResult);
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
  r.Register<EventPlaySound>("EventPlaySound")
      .Field("soundType", &EventPlaySound::soundType)
      .Field("sound2Type", &EventPlaySound::sound2Type)
      .Field("sound3Type", &EventPlaySound::sound3Type)
      .Op("Play", &EventPlaySound::Play)
      .Op("Play2", &EventPlaySound::Play2)
      .Op("Play3", &EventPlaySound::Play3);
  r.Register<EventPlayerJump>("EventPlayerJump").Op("PlayerJump", &EventPlayerJump::PlayerJump);
  r.Register<EventSetDirPosition>("EventSetDirPosition")
      .Field("ePosition", &EventSetDirPosition::ePosition)
      .Field("offset", &EventSetDirPosition::offset);
  // One operation for both forms: a call with "arg": null (or a node that is gone) attaches the
  // player, as the argument-free form does.
  r.Register<EventSetParent>("EventSetParent")
      .Field("parentTsf", &EventSetParent::parentTsf)
      .Op("SetParent", static_cast<void (EventSetParent::*)(eng::Node*)>(&EventSetParent::SetParent))
      .Op("SetParent", static_cast<void (EventSetParent::*)()>(&EventSetParent::SetParent));
}
