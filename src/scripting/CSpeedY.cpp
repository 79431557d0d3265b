/*
 * Compares the body's current vertical velocity with maxSpeedY, whose sign picks the direction of
 * the test; an empty rid2d logs an error and fails the condition.
 */
#include "scripting/CSpeedY.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

bool CSpeedY::VerifyCondition() {
  if (!rid2d) {
    eng::Log::ErrorS("CSpeedY on ", node() ? node()->Name() : "?", ": rid2d is not set");
    return false;
  }
  float vy = rid2d->Velocity().y;
  eng::Log::InfoS("当前Y轴速度啊 :", vy);
  // With 5, a speed of 6 passes and 4 fails; with -3, -4 passes and -2 fails.
  if (maxSpeedY > 0) return vy >= maxSpeedY;
  bool result = vy <= maxSpeedY;
  eng::Log::Info(result ? "True" : "False");
  return result;
}

void CSpeedY::Bind(eng::TypeBuilder<CSpeedY>& b) {
  b.Field("rid2d", &CSpeedY::rid2d, eng::Required).Field("maxSpeedY", &CSpeedY::maxSpeedY);
}
