#include "scripting/TCounter.hpp"

void TCounter::AddCount1() {
  ++curCount;
  if (curCount >= targetCount) OnTrigger();
}
