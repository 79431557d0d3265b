#include "actors/PropRegistration.hpp"

#include "actors/BrokenBox.hpp"
#include "actors/BrokenBoxList.hpp"
#include "actors/Door.hpp"
#include "actors/ExplodeOnClick.hpp"
#include "actors/ExplosionForce.hpp"
#include "actors/FlyMonster.hpp"
#include "actors/GizmosDebug.hpp"
#include "actors/Reset.hpp"
#include "actors/SleepWolfSpeedCtrl.hpp"
#include "actors/Trap.hpp"
#include "actors/WolfJumpTrigger.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/SpriteShatter.hpp"

void RegisterPropComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<DoorState>("DoorState", {{"Normal", 0}, {"Lock", 1}, {"PushAndLock", 2}});
  r.Register<Door>("Door")
      .Field("doorState", &Door::doorState)
      .Field("doorSp", &Door::doorSp)
      .Field("bc2d", &Door::bc2d)
      .Field("handleSp", &Door::handleSp)
      .Field("lockSpC", &Door::lockSpC)
      .Field("lockSpO", &Door::lockSpO)
      .Field("OnDoorOpenEvent", &Door::OnDoorOpenEvent)
      .Op("DoorOpen", &Door::DoorOpen)
      .Op("OpenLock", &Door::OpenLock);
  r.RegisterEnum<TrapType>("TrapType", {{"Spine", 0}, {"Plant", 1}, {"Wolf", 2}, {"Bird", 3}});
  r.Register<Trap>("Trap")
      .Field("spriteList", &Trap::spriteList)
      .Field("trapType", &Trap::trapType)
      .Op("OnTrap", &Trap::OnTrap);
  r.Register<BrokenBox>("BrokenBox").Op("Broken", &BrokenBox::Broken);
  r.Register<BrokenBoxList>("BrokenBoxList")
      .Field("boxList", &BrokenBoxList::boxList)
      .Field("c2d", &BrokenBoxList::c2d)
      .Op("Broken", &BrokenBoxList::Broken);
  r.Register<SleepWolfSpeedCtrl>("SleepWolfSpeedCtrl")
      .Field("endPos", &SleepWolfSpeedCtrl::endPos)
      .Field("wolfCtrl", &SleepWolfSpeedCtrl::wolfCtrl)
      .Op("SetWolfSpeed", &SleepWolfSpeedCtrl::SetWolfSpeed);
  r.Register<WolfJumpTrigger>("WolfJumpTrigger")
      .Field("posTsf", &WolfJumpTrigger::posTsf)
      .Field("triggerTsf", &WolfJumpTrigger::triggerTsf);
  r.Register<FlyMonster>("FlyMonster");
  r.Register<ExplosionForce>("ExplosionForce")
      .Field("force", &ExplosionForce::force)
      .Field("radius", &ExplosionForce::radius)
      .Field("upliftModifer", &ExplosionForce::upliftModifer)
      .Op("WaitAndExplode", &ExplosionForce::WaitAndExplode);
  r.Register<ExplodeOnClick>("ExplodeOnClick")
      // Found on the object itself at start; shown, not read from data.
      .Property("_explodable",
                [](const ExplodeOnClick& e) {
                  return eng::Handle<eng::Node>(e._explodable ? e._explodable->node() : nullptr);
                })
      .Field("ef", &ExplodeOnClick::ef);
  r.Register<GizmosDebug>("GizmosDebug")
      .Field("color", &GizmosDebug::color)
      .Field("size", &GizmosDebug::size);
  r.Register<Reset>("Reset");
}
