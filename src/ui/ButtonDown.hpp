#pragma once
// A one-shot control (jump): raises onButtonDown whenever a touch goes down on it. A press only
// counts as new (isButtonDown for the rest of that frame) while no touch is down. Its graphic is
// tinted by pressTint while any finger holds it.
#include <unordered_set>

#include "engine/data/Events.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/ui/UiPointerTarget.hpp"
#include "engine/ui/UiTypes.hpp"

class ButtonDown : public eng::UiPointerTarget {
 public:
  eng::VoidEvent onButtonDown;
  bool isButtonDown = false;
  bool isButtonUp = true;
  eng::Color pressTint{0.72f, 0.72f, 0.72f, 1.f};  // multiplies the graphic's colour while held

  bool IsHeld() const { return !fingers_.empty(); }

  void OnPointerDown(const eng::PointerEvent& e) override;
  void OnPointerUp(const eng::PointerEvent& e) override;
  // Only the look: a finger sliding off no longer holds the button.
  void OnPointerExit(const eng::PointerEvent& e) override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<ButtonDown>& b);

 private:
  eng::Routine ClearDownAtEndOfFrame();
  void UpdateLook();

  std::unordered_set<int> fingers_;  // fingers down on it and still over it
};
