/*
 * Fills the type registry for level scripting: both enums first, then the components, each base
 * ahead of the types that name it.
 */
#include "scripting/ScriptingRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "scripting/CBase.hpp"
#include "scripting/CSpeedY.hpp"
#include "scripting/EConditionType.hpp"
#include "scripting/EDirection.hpp"
#include "scripting/TBase.hpp"
#include "scripting/TCollision.hpp"
#include "scripting/TCollisionAdv.hpp"
#include "scripting/TCounter.hpp"
#include "scripting/TDelay.hpp"
#include "scripting/TOnStart.hpp"
#include "scripting/TTapOn.hpp"

void RegisterScriptingComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EConditionType>();
  r.RegisterEnum<EDirection>();

  r.Register<CBase>("CBase");
  r.Register<CSpeedY>("CSpeedY", "CBase");

  r.Register<TBase>("TBase");
  // TLayerContact, the C++ class between TCollision and TBase, is not registered here, so TBase is
  // named as the base and the contact kinds bind triggerLayer themselves.
  r.Register<TCollision>("TCollision", "TBase");
  r.Register<TCollisionAdv>("TCollisionAdv", "TBase");
  r.Register<TCollisionExit>("TCollisionExit", "TBase");
  r.Register<TCounter>("TCounter", "TBase");
  r.Register<TDelay>("TDelay", "TBase");
  r.Register<TOnStart>("TOnStart", "TBase");
  r.Register<TTapOn>("TTapOn", "TBase");
}
