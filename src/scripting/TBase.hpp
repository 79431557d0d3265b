#pragma once
// Base of every trigger: conditions, a firing limit and an optional delay between activation
// and the raising of m_voidEvent. Kinds sense something and call OnTrigger(); listener lists
// may call it too.
#include <climits>
#include <vector>

#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "scripting/CBase.hpp"
#include "scripting/EConditionType.hpp"

class TBase : public eng::Component {
 public:
  eng::VoidEvent m_voidEvent;
  float delay = 0;  // seconds of game time from activation to firing; <= 0 fires at once
  bool trigger = false;
  int triggerMaxCount = INT_MAX;
  int triggerCount = 0;
  EConditionType conditionType = EConditionType::AND;
  std::vector<eng::Handle<CBase>> conditionList;

  // Activates: conditions, then the limit, then fire now or after `delay`; counted at once.
  void OnTrigger();
  virtual void ResetTrigger();
  // Drops the effects for good; later activations (and pending firings) raise nothing.
  void ClearAllEvent();
  bool HasVoidEvent() const { return hasVoidEvent_; }

  // Every condition is evaluated each time, even once the result is decided.
  bool ConditionsHold();

  virtual void InitTrigger() {}
  virtual void UpdateTrigger() {}

  void Start() override { InitTrigger(); }
  void Update() override { UpdateTrigger(); }

  static void Bind(eng::TypeBuilder<TBase>& b);

 private:
  void Fire();
  // One routine per delayed activation: it ends with the node's deactivation or destruction,
  // which is when a pending firing must be dropped, but survives the component's disabling.
  eng::Routine DelayedFire(float seconds);

  bool hasVoidEvent_ = true;
};
