#include "ui/ButtonPress.hpp"

#include "engine/data/TypeRegistry.hpp"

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

void ButtonPress::Bind(eng::TypeBuilder<ButtonPress>& b) {
  b.Field("m_voidEvent", &ButtonPress::m_voidEvent)
      .Field("m_ExitEvent", &ButtonPress::m_ExitEvent)
      .Field("OnDownEvent", &ButtonPress::OnDownEvent)
      .Property("IsDown", &ButtonPress::IsDown)
      .Property("IsPress", &ButtonPress::IsPress)
      .Op("SetIsPress", &ButtonPress::SetIsPress);
}
