#pragma once
// Something a canvas draws: images and texts. A graphic with raycastTarget catches touches at its
// rectangle (and blocks everything behind it); the touch goes to the nearest handler on its node
// or above.
#include "engine/ui/UiPointerTarget.hpp"
#include "engine/ui/UiTypes.hpp"

namespace eng {

struct UiDrawContext;

class Graphic : public UiPointerTarget {
 public:
  static void Bind(TypeBuilder<Graphic>& b);

  Color color = Color::White();
  bool raycastTarget = true;

  bool HandlesPointer() const override { return false; }
  virtual void Draw(UiDrawContext& ctx, const UiPlacement& placement) = 0;

  // A multiplier on top of `color`, set by a button while pressed.
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color StateTint() const { return stateTint_; }
  // Greyed out (a disabled look): the shown colour loses its hue, keeping its brightness.
  void SetGreyed(bool on) { greyed_ = on; }
  bool Greyed() const { return greyed_; }
  Color ShownColor() const {
    Color c = Multiply(color, stateTint_);
    if (greyed_) {
      const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      c = {l, l, l, c.a};
    }
    return c;
  }
  void SetColor(Color c) { color = c; }
  Color GetColor() const { return color; }

 private:
  Color stateTint_ = Color::White();
  bool greyed_ = false;
};

}  // namespace eng
