#pragma once
// A one-shot control (jump): raises onButtonDown whenever a touch goes down on it. A press only
// counts as new (isButtonDown for the rest of that frame) while no touch is down.
#include "engine/data/Events.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/ui/UiPointerTarget.hpp"

class ButtonDown : public eng::UiPointerTarget {
 public:
  eng::VoidEvent onButtonDown;
  bool isButtonDown = false;
  bool isButtonUp = true;

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;

  static void Bind(eng::TypeBuilder<ButtonDown>& b);

 private:
  eng::Routine ClearDownAtEndOfFrame();
};
