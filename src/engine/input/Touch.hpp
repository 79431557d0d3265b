#pragma once
// One finger on the screen. Screen positions are logical pixels, origin top-left, y down.
#include "engine/scene/Math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// The mouse's left button acts as the finger with this id, so a desktop click and a phone tap
// take the same path.
constexpr int kMouseTouchId = -1;

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // now
  Vec2 delta;          // movement this frame
  Vec2 startPosition;  // where it went down
  double startTime = 0;  // game seconds when it went down
  // A pointer target (a UI element) took this touch when it went down; world gestures leave it.
  bool takenByPointerTarget = false;

  bool IsDone() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

}  // namespace eng
