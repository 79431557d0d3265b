#pragma once
// The level whose jump button can be dragged: the box that follows it is a step in the world.
// A tap on the button still jumps.
#include "actors/UiBoxFollow.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Node;
}

class LA_DragJump : public eng::Component {
 public:
  eng::Vec2 jumpBtnPos;  // the button's place when the level began (anchored position)
  eng::Handle<eng::Node> jumpBox;

  void OnEnable() override;
  void LateUpdate() override { follow_.Step(); }
  void OnDisable() override { follow_.End(); }

  static void Bind(eng::TypeBuilder<LA_DragJump>& b);

 private:
  UiBoxFollow follow_;
};
