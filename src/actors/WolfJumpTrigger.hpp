#pragma once
// Keeps a trigger zone on a moving node without turning or flipping with it: at start the zone
// moves one level up in the tree; every physics step it takes the followed node's position.
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"

class WolfJumpTrigger : public eng::Component {
 public:
  eng::Handle<eng::Node> posTsf;
  eng::Handle<eng::Node> triggerTsf;

  void Start() override;
  void FixedUpdate() override;

  static void Bind(eng::TypeBuilder<WolfJumpTrigger>& b);
};
