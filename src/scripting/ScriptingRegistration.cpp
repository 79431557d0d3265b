#include "scripting/ScriptingRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "scripting/CBase.hpp"
#include "scripting/CSpeedY.hpp"
#include "scripting/EConditionType.hpp"
#include "scripting/EDirection.hpp"
#include "scripting/TBase.hpp"
#include "scripting/TCollision.hpp"
#include "scripting/TCollisionAdv.hpp"
#include "scripting/TCollisionExit.hpp"
#include "scripting/TCounter.hpp"
#include "scripting/TDelay.hpp"
#include "scripting/TOnStart.hpp"
#include "scripting/TTapOn.hpp"

void RegisterScriptingComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EConditionType>("EConditionType", {{"AND", 0}, {"OR", 1}, {"NOT", 2}});
  r.RegisterEnum<EDirection>("EDirection",
                             {{"TOP", 0}, {"BOTTOM", 1}, {"LEFT", 2}, {"RIGHT", 3}, {"None", 4}});

  r.Register<CBase>("CBase").Field("isSatisfy", &CBase::isSatisfy);
  r.Register<CSpeedY>("CSpeedY", "CBase")
      .Field("rid2d", &CSpeedY::rid2d)
      .Field("maxSpeedY", &CSpeedY::maxSpeedY);

  r.Register<TBase>("TBase")
      .Field("m_voidEvent", &TBase::m_voidEvent)
      .Field("delay", &TBase::delay)
      .Field("trigger", &TBase::trigger)
      .Field("triggerMaxCount", &TBase::triggerMaxCount)
      .Field("triggerCount", &TBase::triggerCount)
      .Field("conditionType", &TBase::conditionType)
      .Field("conditionList", &TBase::conditionList)
      .Property("hasVoidEvent", [](const TBase& t) { return t.HasVoidEvent(); })
      .Op("OnTrigger", &TBase::OnTrigger)
      .Op("ResetTrigger", &TBase::ResetTrigger)
      .Op("ClearAllEvent", &TBase::ClearAllEvent);

  r.Register<TCollision>("TCollision", "TBase").Field("triggerLayer", &TCollision::triggerLayer);
  r.Register<TCollisionAdv>("TCollisionAdv", "TBase")
      .Field("triggerLayer", &TCollisionAdv::triggerLayer)
      .Field("dir", &TCollisionAdv::dir)
      .Field("heightWidth", &TCollisionAdv::heightWidth)
      .Field("widthHeight", &TCollisionAdv::widthHeight)
      .Field("compareValue", &TCollisionAdv::compareValue)
      .Property("boxShape", [](const TCollisionAdv& t) { return t.boxShape; });
  r.Register<TCollisionExit>("TCollisionExit", "TBase").Field("triggerLayer", &TCollisionExit::triggerLayer);
  r.Register<TCounter>("TCounter", "TBase")
      .Field("targetCount", &TCounter::targetCount)
      .Field("curCount", &TCounter::curCount)
      .Op("AddCount1", &TCounter::AddCount1);
  r.Register<TDelay>("TDelay", "TBase");
  r.Register<TOnStart>("TOnStart", "TBase");
  r.Register<TTapOn>("TTapOn", "TBase")
      .Field("tapObject", &TTapOn::tapObject)
      .Field("tapPlayer", &TTapOn::tapPlayer)
      .Property("tapGesture", [](const TTapOn& t) { return t.tapGesture != nullptr; });
}
