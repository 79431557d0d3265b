#pragma once
// Makes a play-screen element draggable by finger. It listens to the pointer system's drag
// events for a finger that pressed its element (the element's own button or graphic keeps the
// press, so the button still works) and moves `target` by each event's movement, converted to
// canvas units, through a short position tween. Disabled in the layout; the levels that let
// the player move screen elements switch it on and off.
#include "actors/DragDir.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Tween.hpp"

namespace eng {
class RectTransform;
}

class DraggableWidget : public eng::Component {
 public:
  static constexpr float kTweenTime = 0.02f;  // s per movement step

  eng::Tween tweenPosition;  // the running movement step
  DragDir dragDir = DragDir::XY;
  eng::Handle<eng::RectTransform> target;  // unset: the element's own rectangle

  // One drag event: the pointer moved by `screenDelta` logical pixels (y down).
  void OnDrag(eng::Vec2 screenDelta);

  // Screen pixels per canvas unit of the frame `rect` is placed in; y is negative (the canvas
  // counts up, the screen down). 0 for a collapsed frame.
  static eng::Vec2 ParentPixelScale(const eng::RectTransform& rect);

  void Update() override;
  void OnDisable() override { tweenPosition.Kill(); }

  static void Bind(eng::TypeBuilder<DraggableWidget>& b);

 private:
  eng::RectTransform* Target() const;
};
