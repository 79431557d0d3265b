#include "ui/ButtonDown.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

void ButtonDown::OnPointerDown(const eng::PointerEvent&) {
  eng::Log::Info("OnPointerDown");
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

void ButtonDown::OnPointerUp(const eng::PointerEvent&) {
  isButtonDown = false;
  isButtonUp = true;
}

void ButtonDown::Bind(eng::TypeBuilder<ButtonDown>& b) {
  b.Field("onButtonDown", &ButtonDown::onButtonDown)
      .Property("isButtonDown", &ButtonDown::isButtonDown)
      .Property("isButtonUp", &ButtonDown::isButtonUp);
}
