#pragma once
// Slides its layout rectangle sideways at a steady pace across its parent's rectangle; once it
// has left on one side it comes back in on the other (clouds, a sheep strolling by on a menu).
#include "engine/scene/Component.hpp"

class UIDrift : public eng::Component {
 public:
  float speed = 20.f;  // canvas units per second of game time; negative drifts left

  void Update() override;
  // Moves by `dx` canvas units, wrapping round the parent.
  void Step(float dx);

  static void Bind(eng::TypeBuilder<UIDrift>& b);
};
