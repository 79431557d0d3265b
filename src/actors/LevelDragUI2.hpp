#pragma once
// The level where only the level-number label can be dragged: the block that follows it is the
// bridge. The hint, pause and replay buttons keep their boxes too, but stay where they are.
#include "actors/UiBoxFollow.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Node;
}

class LevelDragUI2 : public eng::Component {
 public:
  // The elements' places when the level began (anchored positions), and the boxes under them.
  eng::Vec2 tipBtnPos, pauseBtnPos, replayBtnPos, levelIdPos;
  eng::Handle<eng::Node> tipBox, pauseBox, replayBox, levelIDBox;

  void OnEnable() override;
  void LateUpdate() override { follow_.Step(); }
  void OnDisable() override { follow_.End(); }

  static void Bind(eng::TypeBuilder<LevelDragUI2>& b);

 private:
  UiBoxFollow follow_;
};
