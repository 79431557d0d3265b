#pragma once
// A UI component that takes pointer events on its node's rectangle. Buttons, input fields and
// game controls (hold-to-walk, jump) derive from it. The canvas hands a touch to the first such
// handler found from the touched graphic up through its parents.
#include "engine/input/PointerTarget.hpp"

namespace eng {

class UiPointerTarget : public PointerTarget {
 public:
  // On the node's RectTransform; false without one.
  bool HitTest(Vec2 screen) const override;
  // False for pure graphics, which only catch touches for the handler above them.
  virtual bool HandlesPointer() const { return true; }

  // Keyboard and controller focus (FocusNavigator): whether the element can hold the focus now,
  // what Enter / Space / a controller's A do to it, and what left / right do (sliders and toggles
  // change; true when the element took the step, so focus stays put).
  virtual bool CanFocus() const { return false; }
  virtual void FocusPress() {}
  virtual bool FocusAdjust(int /*direction*/) { return false; }
};

}  // namespace eng
