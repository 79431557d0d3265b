#pragma once
// A value from 0 to 1 set by dragging along the element's width (a press jumps to the point) or,
// with keyboard or controller focus, by left and right in steps. `fill` is stretched from the
// left edge to the value and `handle` sits at it (both by their anchors, so they follow any
// size). onValueChanged is raised whenever the value changes, not when it is set to what it is.
#include "engine/data/Events.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPointerTarget.hpp"

namespace eng {

class Slider : public UiPointerTarget {
 public:
  static void Bind(TypeBuilder<Slider>& b);

  float value = 1.f;
  float step = 0.1f;  // one key press
  bool interactable = true;
  Handle<RectTransform> fill;
  Handle<RectTransform> handle;
  FloatEvent onValueChanged;

  void Start() override { Show(); }
  bool AcceptsPointer() const override { return UiPointerTarget::AcceptsPointer() && interactable; }
  void OnPointerDown(const PointerEvent& e) override { SetFromScreen(e.position.x); }
  void OnPointerDrag(const PointerEvent& e) override { SetFromScreen(e.position.x); }
  bool WantsHandCursor() const override { return interactable; }

  bool CanFocus() const override { return interactable && IsActiveAndEnabled() && node()->ActiveInHierarchy(); }
  // Enter steps up, wrapping to 0 past the top, so a player with one button still gets round.
  void FocusPress() override;
  bool FocusAdjust(int direction) override;

  // Clamped to 0..1 and rounded to whole steps.
  void SetValue(float v);
  // Sets the value without raising onValueChanged (showing a stored setting).
  void SetValueWithoutNotify(float v);
  float Value() const { return value; }

 private:
  void SetFromScreen(float x);
  void Show();
};

}  // namespace eng
