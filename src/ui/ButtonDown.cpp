/*
 * Turns touches into an event, two flags and a held look. fingers_ decides only the tint, which
 * stays until the last finger lifts or slides off; isButtonUp decides whether a touch sets
 * isButtonDown, while onButtonDown fires for every touch.
 */
#include "ui/ButtonDown.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "ui/ButtonPress.hpp"

void ButtonDown::OnPointerDown(const eng::PointerEvent& e) {
  eng::Log::Info("OnPointerDown");
  fingers_.insert(e.pointerId);
  UpdateLook();
  if (isButtonUp) {
    isButtonDown = true;
    isButtonUp = false;
    StartRoutine(ClearDownAtEndOfFrame());
  }
  onButtonDown.Invoke();
}

eng::Routine ButtonDown::ClearDownAtEndOfFrame() {
  co_await eng::WaitEndOfFrame();
  isButtonDown = false;
}

void ButtonDown::OnPointerUp(const eng::PointerEvent& e) {
  fingers_.erase(e.pointerId);
  UpdateLook();
  isButtonDown = false;
  isButtonUp = true;
}

void ButtonDown::OnPointerExit(const eng::PointerEvent& e) {
  fingers_.erase(e.pointerId);
  UpdateLook();
}

// Ids left in the set would keep the control looking held when it comes back.
void ButtonDown::OnDisable() {
  fingers_.clear();
  UpdateLook();
}

void ButtonDown::UpdateLook() {
  ShowPressed(*this, IsHeld(), pressTint);
}

void ButtonDown::Bind(eng::TypeBuilder<ButtonDown>& b) {
  b.Field("onButtonDown", &ButtonDown::onButtonDown)
      .Field("pressTint", &ButtonDown::pressTint)
      .Property("isButtonDown", &ButtonDown::isButtonDown)
      .Property("isButtonUp", &ButtonDown::isButtonUp)
      .Property("held", &ButtonDown::IsHeld);
}
