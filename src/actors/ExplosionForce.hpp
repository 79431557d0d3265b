#pragma once
// A blast: pushes every body whose shape overlaps a circle around the blast object away from
// its centre, harder the closer it is.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {
class Rigidbody2D;
}

class ExplosionForce : public eng::Component {
 public:
  float force = 50;         // blast strength, N at the centre
  float radius = 5;         // m
  float upliftModifer = 5;  // 0 switches the upward push off

  // Moves the blast object to `position` and explodes 0.01 s later.
  void doExplosion(eng::Vec3 position);
  void WaitAndExplode();

  // The in-plane push on a body at `bodyPosition`: unit(d) * explosionForce * (1 - |d| / radius),
  // d from the blast to the body. Zero at the centre and at exactly the radius; a pull beyond it.
  static eng::Vec2 BlastForce(eng::Vec2 bodyPosition, float explosionForce, eng::Vec2 explosionPosition,
                              float explosionRadius);
  // The extra upward push, independent of distance.
  static float UpliftForce(float explosionForce, float explosionRadius, float upliftModifier);
  static void AddExplosionForce(eng::Rigidbody2D* body, float explosionForce, eng::Vec2 explosionPosition,
                                float explosionRadius, float upliftModifier);

  static void Bind(eng::TypeBuilder<ExplosionForce>& b);
};
