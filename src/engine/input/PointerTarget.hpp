#pragma once
// Something on screen that receives pointer events: UI elements derive from it. The pointer
// dispatcher sends each finger's events to the topmost target that accepted its press.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // screen, logical pixels
  Vec2 delta;          // movement since the previous event of this finger
  Vec2 pressPosition;  // where the finger went down
};

class PointerTarget : public Component {
 public:
  // Whether the screen point lies on the element.
  virtual bool HitTest(Vec2 screen) const = 0;
  // Disabled or inactive targets get nothing; elements may narrow this further.
  virtual bool AcceptsPointer() const { return IsActiveAndEnabled(); }

  virtual void OnPointerDown(const PointerEvent&) {}
  // Sent to the pressed target when its finger lifts, wherever the finger is then.
  virtual void OnPointerUp(const PointerEvent&) {}
  // The pressed finger left the element (once per press).
  virtual void OnPointerExit(const PointerEvent&) {}
  // The pressed finger moved.
  virtual void OnPointerDrag(const PointerEvent&) {}
  // A mouse pointer came over the element (true) or went off it (false), with or without a
  // button held. Touch screens never send it.
  virtual void OnPointerHover(bool /*over*/) {}
  // Whether a mouse pointer over the element shows the hand: something that takes a press.
  virtual bool WantsHandCursor() const { return false; }
};

// A set of targets in drawing order that can name the topmost one under a point (the UI
// canvas, a world layer).
class PointerLayer {
 public:
  virtual ~PointerLayer() = default;
  // Topmost accepting target under the point, or null.
  virtual PointerTarget* Pick(Vec2 screen) = 0;
};

}  // namespace eng
