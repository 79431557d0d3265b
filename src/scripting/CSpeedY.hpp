#pragma once
// Holds on a body's vertical speed: rising at least maxSpeedY when it is positive, otherwise
// at most maxSpeedY (falling at least that fast for a negative one, not rising for 0).
#include "engine/physics/Rigidbody2D.hpp"
#include "scripting/CBase.hpp"

class CSpeedY : public CBase {
 public:
  eng::Handle<eng::Rigidbody2D> rid2d;  // the body to watch; level data sets it
  float maxSpeedY = 0;                  // m/s, positive upwards

  bool VerifyCondition() override;

  static void Bind(eng::TypeBuilder<CSpeedY>& b);
};
