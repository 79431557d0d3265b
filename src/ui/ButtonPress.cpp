/*
 * Tracks one hold: a touch going down sets isPress, LateUpdate raises m_voidEvent while it stays
 * set, and a lift or exit clears it. SetIsPress also repaints the graphic, so change isPress
 * through it and not directly.
 */
#include "ui/ButtonPress.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Graphic.hpp"

// White multiplies by 1 and so gives the graphic its own colour back.
void ShowPressed(const eng::Component& target, bool pressed, eng::Color tint) {
  if (eng::Graphic* g = target.node()->GetComponent<eng::Graphic>())
    g->SetStateTint(pressed ? tint : eng::Color::White());
}

void ButtonPress::SetIsPress(bool on) {
  isPress = on;
  ShowPressed(*this, isPress && IsEnabled(), pressTint);
}

void ButtonPress::OnPointerDown(const eng::PointerEvent&) {
  isDown = true;
  SetIsPress(true);
  // Clearing waits for the end of the frame, so code running later in this frame can still read
  // isDown.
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
  SetIsPress(false);
  m_ExitEvent.Invoke();
}

void ButtonPress::OnPointerExit(const eng::PointerEvent&) {
  SetIsPress(false);
  m_ExitEvent.Invoke();
}

// OnDisable leaves isPress alone, so a control enabled again with it still set gets its tint back.
void ButtonPress::OnEnable() {
  ShowPressed(*this, isPress, pressTint);
}

void ButtonPress::OnDisable() {
  // A disabled control raises nothing, so it must not look held either.
  ShowPressed(*this, false, pressTint);
}

void ButtonPress::Bind(eng::TypeBuilder<ButtonPress>& b) {
  b.Field("m_voidEvent", &ButtonPress::m_voidEvent)
      .Field("m_ExitEvent", &ButtonPress::m_ExitEvent)
      .Field("OnDownEvent", &ButtonPress::OnDownEvent)
      .Field("pressTint", &ButtonPress::pressTint)
      .Property("IsDown", &ButtonPress::IsDown)
      .Property("IsPress", &ButtonPress::IsPress)
      .Op("SetIsPress", &ButtonPress::SetIsPress);
}
