#pragma once
// The work shared by the levels whose play-screen elements have a box in the world that follows
// them: lend the elements out (remember where they were, switch dragging on for some), place
// each box every late step at the world point under its element, and put everything back when
// the level ends (its result, or its release).
//
// A box is moved only through free space: it never passes into a wall, the ground or the sheep.
// Dragged into one, it stops at the last free place, slides along what stopped it, and its
// element is held where its box is. A box whose place is taken when it starts (the jump
// button's spot lies under the ground on most screens) is a ghost that nothing touches, drawn
// behind the ground, until its element brings it out into the open; from then on it is solid.
#include <vector>

#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

class DraggableWidget;
class PlayUI;
namespace eng {
class Node;
}

class UiBoxFollow {
 public:
  struct Entry {
    eng::Handle<DraggableWidget> element;  // the element's drag component (its rectangle moves)
    eng::Handle<eng::Node> box;
    eng::Vec2* homePos = nullptr;  // where the level remembers the element's place
    bool draggable = false;
    bool solid = false;  // out in the open at least once since the level began
  };

  // The running game's play screen, whose elements a level borrows; null, with one line naming
  // `who`, when there is none.
  static PlayUI* LendingScreen(const char* who);

  static constexpr float kStep = 0.1f;    // m per probe along a box's path
  static constexpr float kInset = 0.04f;  // m inside a box's edges where it probes for solids

  // Claims the elements for `owner`, remembers their places, enables the draggable ones and puts
  // the boxes under them.
  void Begin(eng::ObjectId owner, std::vector<Entry> entries);
  // The late step: boxes follow their elements; once the level has its result the elements go
  // back and the boxes stay where they are.
  void Step();
  // The level goes: every element goes home and stops being draggable.
  void End();

  // Whether a box of half-size `half` centred at `at` would overlap anything solid other than
  // `self` (walls, ground, boxes, the sheep; not zones, side borders or shards).
  static bool IsFree(eng::Vec2 at, eng::Vec2 half, const eng::Node* self);
  // The farthest point on the way from `from` towards `to` that a box can reach through free
  // space, sliding along what stops it.
  static eng::Vec2 Reach(eng::Vec2 from, eng::Vec2 to, eng::Vec2 half, const eng::Node* self);

 private:
  void Place(Entry& e, bool first);
  eng::ObjectId owner_;
  std::vector<Entry> entries_;
  bool returned_ = true;
};
