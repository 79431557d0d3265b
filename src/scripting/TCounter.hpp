#pragma once
// Counts calls from listener lists; every call at or past targetCount activates the trigger.
#include "scripting/TBase.hpp"

class TCounter : public TBase {
 public:
  int targetCount = 0;
  int curCount = 0;

  void InitTrigger() override { curCount = 0; }
  void AddCount1();

  static void Bind(eng::TypeBuilder<TCounter>& b);
};
