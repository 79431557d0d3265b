/*
 * Turns pointer and focus presses into events and a tint. down_ remembers a press until it lifts,
 * while fingers_ drops a pointer as soon as it slides off. State and tint are settled before an
 * event is raised, so listeners see the new state.
 */
#include "engine/ui/Button.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

Graphic* Button::Target() const { return node()->GetComponent<Graphic>(); }

void Button::UpdateTint() {
  Graphic* g = Target();
  if (!g) return;
  if (!fingers_.empty() || flashing_)
    g->SetStateTint(pressTint);
  else if (hovered_ && interactable)
    g->SetStateTint(hoverTint);
  else
    g->SetStateTint(Color::White());
}

// With down_ emptied, a later lift of a finger still on the screen raises neither onUp nor
// onClick. hovered_ is kept, as the pointer may still be there.
void Button::Release() {
  flashing_ = false;
  fingers_.clear();
  down_.clear();
  UpdateTint();
}

void Button::FocusPress() {
  if (!interactable) return;
  flashing_ = true;
  UpdateTint();
  Invoke("FocusFlash", kFlashSeconds, [this] {
    flashing_ = false;
    UpdateTint();
  });
  onClick.Invoke();
}

void Button::OnPointerHover(bool over) {
  hovered_ = over;
  UpdateTint();
}

void Button::SetInteractable(bool on) {
  interactable = on;
  if (!on) Release();
  UpdateTint();
}

void Button::OnPointerDown(const PointerEvent& e) {
  fingers_.insert(e.pointerId);
  down_.insert(e.pointerId);
  UpdateTint();
  onDown.Invoke();
}

void Button::OnPointerExit(const PointerEvent& e) {
  // The id stays in down_, so the lift still raises onUp.
  fingers_.erase(e.pointerId);
  UpdateTint();
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Ignores a lift whose press began elsewhere or was dropped by Release.
  if (!down_.erase(e.pointerId)) return;
  fingers_.erase(e.pointerId);
  UpdateTint();
  // Runs before interactable is tested, so an onUp listener that turns the button off also
  // prevents the click.
  onUp.Invoke();
  // A finger that slid off and came back over the button still clicks it.
  if (interactable && HitTest(e.position)) onClick.Invoke();
}

void Button::Bind(TypeBuilder<Button>& b) {
  b.Field("interactable", &Button::interactable)
      .Field("focusable", &Button::focusable)
      .Field("pressTint", &Button::pressTint)
      .Field("hoverTint", &Button::hoverTint)
      .Field("onClick", &Button::onClick)
      .Field("onDown", &Button::onDown)
      .Field("onUp", &Button::onUp)
      .Property("pressed", &Button::IsPressed)
      .Property("hovered", &Button::IsHovered)
      .Op("SetInteractable", &Button::SetInteractable)
      .Op("Click", &Button::Click);
}

}  // namespace eng
