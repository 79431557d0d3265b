#include "ui/ButtonPress.hpp"

void ButtonPress::OnPointerDown(const eng::PointerEvent&) {
  isDown = true;
  isPress = true;
  StartRoutine(ClearDownAtEndOfFrame());
  OnDownEvent.Invoke();
}

eng::Routine ButtonPress::ClearDownAtEndOfFrame() {
  co_await eng::WaitEndOfFrame();
  isDown = false;
}

void ButtonPress::LateUpdate() {
  if (isPress) m_voidEvent.Invoke();
}

void ButtonPress::OnPointerUp(const eng::PointerEvent&) {
  isPress = false;
  m_ExitEvent.Invoke();
}

void ButtonPress::OnPointerExit(const eng::PointerEvent&) {
  isPress = false;
  m_ExitEvent.Invoke();
}
