#pragma once
// A box that vanishes, collider and all, when broken.
#include "engine/scene/Component.hpp"

class BrokenBox : public eng::Component {
 public:
  void Broken();

  static void Bind(eng::TypeBuilder<BrokenBox>& b);
};
