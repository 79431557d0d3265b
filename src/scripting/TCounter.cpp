/*
 * The count restarts at 0 in InitTrigger; with targetCount 3 the third call activates, and so does
 * the fourth.
 */
#include "scripting/TCounter.hpp"

#include "engine/data/TypeRegistry.hpp"

void TCounter::AddCount1() {
  ++curCount;
  if (curCount >= targetCount) OnTrigger();
}

void TCounter::Bind(eng::TypeBuilder<TCounter>& b) {
  b.Field("targetCount", &TCounter::targetCount)
      .Field("curCount", &TCounter::curCount)
      .Op("AddCount1", &TCounter::AddCount1);
}
