/*
 * Turns a pointer position or a focus step into a value from 0 to 1. Both go through SetValue,
 * which has SetValueWithoutNotify clamp, round and show the value, then raises onValueChanged if
 * the stored value differs.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

namespace {
// NaN and infinities become 0, as std::clamp would let NaN through to the anchors.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

void Slider::SetValue(float v) {
  const float was = value;
  SetValueWithoutNotify(v);
  // Compared after rounding: with step 0.1, a drag from 0.5 to 0.52 lands on 0.5 again and raises
  // nothing.
  if (value != was) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
  v = Clamp01(v);
  // Whole steps, so that keys and a drag land on the same values (and 0 is reachable).
  if (step > 0) v = Clamp01(std::round(v / step) * step);
  value = v;
  Show();
}

void Slider::FocusPress() {
  if (!interactable) return;
  SetValue(value >= 1.f - 1e-4f ? 0.f : value + (step > 0 ? step : 0.1f));
}

bool Slider::FocusAdjust(int direction) {
  if (!interactable || direction == 0) return false;
  SetValue(value + (direction > 0 ? 1.f : -1.f) * (step > 0 ? step : 0.1f));
  return true;  // at either end the focus still stays: the player is setting this slider
}

void Slider::SetFromScreen(float x) {
  if (!interactable) return;
  const auto* rt = node()->GetComponent<RectTransform>();
  if (!rt) return;
  const RectF r = rt->ScreenRect();
  // A rectangle without width has no position to read and would divide by zero below.
  if (r.w <= 0) return;
  SetValue((x - r.x) / r.w);
}

void Slider::Show() {
  if (fill) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = value;
  }
  if (handle) {
    handle->anchorMin.x = value;
    handle->anchorMax.x = value;
  }
}

void Slider::Bind(TypeBuilder<Slider>& b) {
  b.Field("value", &Slider::value)
      .Field("step", &Slider::step)
      .Field("interactable", &Slider::interactable)
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue);
}

}  // namespace eng
