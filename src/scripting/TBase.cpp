/*
 * Turns an activation into an event: OnTrigger tests the conditions, then the limit, and fires
 * directly or through a coroutine. The count rises at activation, so delayed firings still pending
 * already use up the limit. Fire reads hasVoidEvent_ at the moment of firing, which is how
 * ClearAllEvent also silences pending ones.
 */
#include "scripting/TBase.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

bool TBase::ConditionsHold() {
  // Needed for OR, whose starting value of false would otherwise make an empty list fail.
  if (conditionList.empty()) return true;
  bool result = true;
  // Each type starts from the result it gives when no condition decides otherwise. NOT means that
  // none may be satisfied: [false, false] holds, [false, true] does not.
  switch (conditionType) {
    case EConditionType::AND:
      result = true;
      break;
    case EConditionType::OR:
      result = false;
      break;
    case EConditionType::NOT:
      result = true;
      break;
    default:
      return true;
  }
  for (auto& condition : conditionList) {
    if (!condition) {
      eng::Log::ErrorS("TBase: condition gone on ", node() ? node()->Name() : "?", ", skipped");
      // A skipped entry leaves the result alone, so if every handle is gone AND and NOT hold but
      // OR fails.
      continue;
    }
    bool satisfied = condition->IsSatisfy();
    switch (conditionType) {
      case EConditionType::AND:
        if (!satisfied) result = false;
        break;
      case EConditionType::OR:
        if (satisfied) result = true;
        break;
      case EConditionType::NOT:
        if (satisfied) result = false;
        break;
    }
  }
  return result;
}

void TBase::OnTrigger() {
  if (!ConditionsHold()) return;
  // With a maximum of 1 the first activation passes (0 >= 1 is false) and the next is refused
  // until ResetTrigger; a maximum of 0 refuses all.
  if (triggerCount >= triggerMaxCount) return;
  if (delay > 0)
    StartRoutine(DelayedFire(delay));
  else
    Fire();
  trigger = true;
  ++triggerCount;
}

void TBase::ResetTrigger() {
  trigger = false;
  triggerCount = 0;
}

void TBase::ClearAllEvent() {
  if (!hasVoidEvent_) return;
  m_voidEvent.RemoveAllListeners();
  m_voidEvent = eng::VoidEvent{};
  hasVoidEvent_ = false;
}

void TBase::Fire() {
  if (hasVoidEvent_) m_voidEvent.Invoke();
}

eng::Routine TBase::DelayedFire(float seconds) {
  co_await eng::WaitSeconds(seconds);
  Fire();
}

void TBase::Bind(eng::TypeBuilder<TBase>& b) {
  b.Field("m_voidEvent", &TBase::m_voidEvent)
      .Field("delay", &TBase::delay)
      .Field("trigger", &TBase::trigger)
      .Field("triggerMaxCount", &TBase::triggerMaxCount)
      .Field("triggerCount", &TBase::triggerCount)
      .Field("conditionType", &TBase::conditionType)
      .Field("conditionList", &TBase::conditionList)
      .Property("hasVoidEvent", &TBase::HasVoidEvent)
      .Op("OnTrigger", &TBase::OnTrigger)
      .Op("ResetTrigger", &TBase::ResetTrigger)
      .Op("ClearAllEvent", &TBase::ClearAllEvent);
}
