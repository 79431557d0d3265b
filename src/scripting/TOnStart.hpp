#pragma once
// Fires once when its object first becomes active (after its delay, if any). Its start
// replaces the base start, so InitTrigger does not run.
#include "scripting/TBase.hpp"

class TOnStart : public TBase {
 public:
  void Start() override { OnTrigger(); }
};
