#pragma once
// In the main scene: starts the start-up manager's network and update check once the scene has
// started, except on the two big stores, whose builds carry no publisher check: there it only
// takes the start-up overlay away.
#include "engine/scene/Component.hpp"

class PeltoManagerTrigger : public eng::Component {
 public:
  void Start() override;
  static void Bind(eng::TypeBuilder<PeltoManagerTrigger>& b);
};
