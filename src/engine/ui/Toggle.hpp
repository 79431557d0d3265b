#pragma once
// A button that is on or off: a press (finger, Enter, a controller's A) flips it; with keyboard
// or controller focus, left turns it off and right on. `onMark` is shown while on, `offMark`
// while off. onValueChanged is raised with the new state whenever it changes.
#include "engine/ui/Button.hpp"

namespace eng {

class Toggle : public Button {
 public:
  static void Bind(TypeBuilder<Toggle>& b);

  bool isOn = false;
  Handle<Node> onMark;
  Handle<Node> offMark;
  BoolEvent onValueChanged;

  void Awake() override;
  void Start() override { Show(); }
  bool FocusAdjust(int direction) override;

  void SetIsOn(bool on);
  // Shows a stored setting without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on);
  bool IsOn() const { return isOn; }

 private:
  void Show();
};

}  // namespace eng
