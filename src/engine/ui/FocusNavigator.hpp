#pragma once
// Keyboard and controller focus over the buttons of one screen. The game names the screen each
// frame (a scope: the root of the topmost panel, or none while the keys steer play); the
// navigator then reads the keys:
//   arrows, the d-pad, the left stick   move to the nearest element in that direction (what
//                                       lies in a cone around it, near and in line first); on a
//                                       slider or toggle, left and right change it instead
//   Tab, Shift+Tab                      next / previous in reading order, wrapping
//   Enter, Space, a controller's A      press the focused element
// The scope is asked first about every move (a paged grid turns its page at its edge).
//
// A scope shown afresh starts on its natural element; a scope that was covered by another and
// comes back gets the element it had. The ring is drawn around the focused element while it is
// visible: a mouse press, a touch or mouse movement hides it, and the next navigation key shows
// it again without acting (so a player who cannot see the focus never presses blind).
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/UiPointerTarget.hpp"

namespace eng {

class InputSystem;
class Node;

enum class FocusDir { Up, Down, Left, Right };

struct FocusScope {
  Node* root = nullptr;     // the screen; null: no focus at all (play)
  unsigned serial = 0;      // changes each time the screen is shown afresh
  UiPointerTarget* first = nullptr;  // natural first element; null: the first in reading order
  // Asked before each move; true when the screen moved the focus itself (a paged grid at its
  // edge turns the page).
  std::function<bool(FocusDir)> takeMove;
  // The screen came up from play (the keys were steering the sheep just before).
  bool overPlay = false;
};

class FocusNavigator {
 public:
  static constexpr float kRepeatDelay = 0.4f;     // s a held direction waits before repeating
  static constexpr float kRepeatInterval = 0.12f;  // s between repeats
  static constexpr float kStickPush = 0.5f;        // stick deflection that counts as a press
  static constexpr float kRingWidth = 4.f;         // screen pixels of each of the ring's two bands
  static constexpr float kFromPlayGrace = 1.0f;    // s a screen over play takes no jump keys as presses

  // Elements under `root` that can hold the focus now, on screen (`screen` pixels), in reading
  // order: top to bottom, then left to right (rows are elements whose centres lie within half
  // the smaller height).
  static std::vector<UiPointerTarget*> Candidates(Node* root, Vec2 screen);
  // The best neighbour of `from` in `dir` among `items`, or null. Only elements whose centre lies
  // ahead (within 60 degrees either side of the direction, or overlapping the lane of `from`)
  // count; the score is the distance along the direction plus twice the distance across it.
  static UiPointerTarget* Neighbour(const std::vector<UiPointerTarget*>& items, const UiPointerTarget* from,
                                    FocusDir dir);

  // One frame: takes the scope, then reads `input` (nothing is read while `blocked`, when presses
  // wait for an animation). Null input: the scope only. The press keys it acts on are consumed.
  void Update(const FocusScope& scope, InputSystem* input, bool blocked, float dt);

  // The steps the keys take, for the game and for tests. Each shows the ring.
  bool Move(FocusDir dir);
  void Next(bool backwards);
  bool Press();
  void Focus(UiPointerTarget* target);

  UiPointerTarget* Focused() const { return focused_.Get(); }
  Node* ScopeRoot() const { return scopeRoot_.Get(); }
  bool RingVisible() const { return ringVisible_ && focused_; }
  void SetRingVisible(bool on) { ringVisible_ = on; }

  // The ring around the focused element: a dark band outside a light one, so it reads on light
  // and dark backgrounds alike.
  void Draw(DrawList& list, DrawKey key) const;

 private:
  void TakeScope(const FocusScope& scope);
  void Remember();
  // Whether `t` can hold the focus in the current scope now.
  bool Holds(const UiPointerTarget* t) const;
  // The element nearest `near` (screen pixels), or the natural one without a point.
  void Refocus(std::optional<Vec2> near);
  FocusScope scope_;
  Handle<Node> scopeRoot_;
  Handle<UiPointerTarget> focused_;
  Vec2 screen_{1334, 750};
  struct Memory {
    unsigned serial = 0;
    Handle<UiPointerTarget> target;
  };
  std::unordered_map<uint64_t, Memory> memory_;  // by scope root id
  bool ringVisible_ = true;
  int heldDir_ = -1;  // FocusDir held for repeats, -1 for none
  float heldFor_ = 0;
  float nextRepeat_ = 0;
  bool stickWasPushed_ = false;
  static constexpr int kNoPending = -1, kPendingTab = 10, kPendingBackTab = 11;  // else a FocusDir
  static constexpr float kPendingSeconds = 0.5f;  // s a move waits for an animation at most
  int pending_ = kNoPending;
  float graceLeft_ = 0;
  float pendingFor_ = 0;
};

}  // namespace eng
