#pragma once
// Makes a play-screen element draggable by finger. Disabled in the layout; the levels that let
// the player move screen elements switch it on and off. While on it takes the element's presses
// itself (it sits before the element's button on the node) and tells a drag from a tap: a finger
// that travels kDragSlop pixels drags the element, through short position tweens, and never
// presses it; a finger lifted before that is handed to the element's own button as one press,
// so the button still works in these levels. The element cannot leave the screen.
//
// A level that lends the element out claims it: the element's place at the claim is its home,
// and the claim's owner alone puts it back. A claim by a newer level (a replay loads before the
// old level is gone) keeps the first home and puts the element there at once.
#include "actors/DragDir.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/ui/UiPointerTarget.hpp"
#include "engine/ui/UiTypes.hpp"

namespace eng {
class RectTransform;
}

class DraggableWidget : public eng::UiPointerTarget {
 public:
  static constexpr float kTweenTime = 0.02f;  // s per movement step
  static constexpr float kDragSlop = 12.f;    // logical px a press travels before it is a drag
  static constexpr eng::Color kHeldTint{0.78f, 0.78f, 0.78f, 1.f};  // the element's look while held

  eng::Tween tweenPosition;  // the running movement step
  DragDir dragDir = DragDir::XY;
  eng::Handle<eng::RectTransform> target;  // unset: the element's own rectangle

  // The rectangle that moves (`target`, or the element's own); null when there is none.
  eng::RectTransform* Target() const;
  bool IsDragging() const { return dragging_; }

  // One drag event: the pointer moved by `screenDelta` logical pixels (y down).
  void OnDrag(eng::Vec2 screenDelta);
  // Puts the rectangle's centre at a screen point at once (within the screen).
  void PlaceAtScreen(eng::Vec2 screenCentre);

  // Lends the element to `owner`: returns its home (anchored position) and puts it there.
  eng::Vec2 Claim(eng::ObjectId owner);
  bool IsClaimedBy(eng::ObjectId owner) const { return claimed_ && owner_ == owner; }
  // The owner's claim ends: the element goes home and its dragging is switched off. A stale
  // owner's call does nothing.
  void Return(eng::ObjectId owner);

  // Screen pixels per canvas unit of the frame `rect` is placed in; y is negative (the canvas
  // counts up, the screen down). 0 for a collapsed frame.
  static eng::Vec2 ParentPixelScale(const eng::RectTransform& rect);

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerDrag(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<DraggableWidget>& b);

 private:
  // Moves by a screen delta, kept on screen; through a tween or at once.
  void MoveBy(eng::Vec2 screenDelta, bool tween);
  void PressOwnButton(const eng::PointerEvent& e);
  void ShowHeld(bool held);

  int finger_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  bool claimed_ = false;
  eng::ObjectId owner_;
  eng::Vec2 home_;
};
