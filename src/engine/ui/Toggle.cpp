/*
 * Keeps an on/off state and shows the mark that matches it. The click listener from Awake and
 * FocusAdjust both go through SetIsOn, which stores and shows the state before raising
 * onValueChanged.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

void Toggle::Awake() {
  onClick.AddListener([this] { SetIsOn(!isOn); }, this);
}

bool Toggle::FocusAdjust(int direction) {
  if (!interactable || direction == 0) return false;
  SetIsOn(direction > 0);
  // True even if the state was already the one asked for, as with a slider at its end.
  return true;
}

void Toggle::SetIsOn(bool on) {
  const bool was = isOn;
  SetIsOnWithoutNotify(on);
  if (isOn != was) onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  Show();
}

void Toggle::Show() {
  if (onMark) onMark->SetActive(isOn);
  if (offMark) offMark->SetActive(!isOn);
}

void Toggle::Bind(TypeBuilder<Toggle>& b) {
  b.Field("isOn", &Toggle::isOn)
      .Field("onMark", &Toggle::onMark)
      .Field("offMark", &Toggle::offMark)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Property("on", &Toggle::IsOn)
      .Op("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace eng
