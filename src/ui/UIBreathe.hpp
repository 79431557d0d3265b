#pragma once
// A gentle, endless swell and shrink of its node's scale, so an idle screen's main button
// invites a press.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

class UIBreathe : public eng::Component {
 public:
  float amplitude = 0.04f;  // largest change of scale, a fraction of the node's own scale
  float period = 2.4f;      // seconds of game time for one breath

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<UIBreathe>& b);

 private:
  eng::Vec3 rest_{1, 1, 1};
  double started_ = 0;
};
