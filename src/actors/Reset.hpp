#pragma once
// Development aid: reloads the running scene when R goes down on a keyboard.
#include "engine/scene/Component.hpp"

class Reset : public eng::Component {
 public:
  void Update() override;
};
