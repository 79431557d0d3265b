#pragma once
// The levels whose play-screen elements can be dragged, each followed by a solid box in the
// world. LevelDragUI: the hint, pause and replay buttons are dragged, and become steps.
// LevelDragUI2: only the level-number label is dragged, and its block is the bridge; the three
// buttons keep their boxes too, but stay where they are.
#include <vector>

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

 protected:
  virtual const char* Who() const { return "LevelDragUI"; }
  virtual bool ButtonsDragged() const { return true; }
  // The level's own elements, after the three buttons.
  virtual void AddEntries(PlayUI& /*ui*/, std::vector<UiBoxFollow::Entry>& /*entries*/) {}

 private:
  UiBoxFollow follow_;
};

class LevelDragUI2 : public LevelDragUI {
 public:
  eng::Vec2 levelIdPos;
  eng::Handle<eng::Node> levelIDBox;

  static void Bind(eng::TypeBuilder<LevelDragUI2>& b);

 protected:
  const char* Who() const override { return "LevelDragUI2"; }
  bool ButtonsDragged() const override { return false; }
  void AddEntries(PlayUI& ui, std::vector<UiBoxFollow::Entry>& entries) override;
};
