#pragma once
// The level whose hint, pause and replay buttons can be dragged: a solid box in the world
// follows each, so the buttons become steps.
#include "actors/UiBoxFollow.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Node;
}

class LevelDragUI : public eng::Component {
 public:
  // The buttons' places when the level began (anchored positions), and the boxes under them.
  eng::Vec2 tipBtnPos, pauseBtnPos, replayBtnPos;
  eng::Handle<eng::Node> tipBox, pauseBox, replayBox;

  void OnEnable() override;
  void LateUpdate() override { follow_.Step(); }
  void OnDisable() override { follow_.End(); }

  static void Bind(eng::TypeBuilder<LevelDragUI>& b);

 private:
  UiBoxFollow follow_;
};
