/*
 * Makes the level props known to the type registry, each class under a string name, together with
 * the enums for door states and trap kinds.
 */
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

// The strings are the registered names: after changing one here, anything that still looks the
// class up by the old name would not find it.
void RegisterPropComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<DoorState>();
  r.Register<Door>("Door");
  // Goes ahead of Trap, whose bound trapType field is of this enum.
  r.RegisterEnum<TrapType>();
  r.Register<Trap>("Trap");
  r.Register<BrokenBox>("BrokenBox");
  r.Register<BrokenBoxList>("BrokenBoxList");
  r.Register<SleepWolfSpeedCtrl>("SleepWolfSpeedCtrl");
  r.Register<WolfJumpTrigger>("WolfJumpTrigger");
  r.Register<FlyMonster>("FlyMonster");
  r.Register<ExplosionForce>("ExplosionForce");
  r.Register<ExplodeOnClick>("ExplodeOnClick");
  r.Register<GizmosDebug>("GizmosDebug");
  r.Register<Reset>("Reset");
}
