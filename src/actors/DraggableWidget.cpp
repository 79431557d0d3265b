#include "actors/DraggableWidget.hpp"

#include <algorithm>

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/SoundHook.hpp"

eng::Vec2 DraggableWidget::ParentPixelScale(const eng::RectTransform& rect) {
  // The element's own frame is its parent's scaled by its local scale.
  const eng::Vec2 own = rect.Placement().scale;
  const eng::Vec3 s = rect.node()->LocalScale();
  return {s.x != 0 ? own.x / s.x : 0.f, s.y != 0 ? own.y / s.y : 0.f};
}

eng::RectTransform* DraggableWidget::Target() const {
  return target ? target.Get() : node()->GetComponent<eng::RectTransform>();
}

void DraggableWidget::MoveBy(eng::Vec2 screenDelta, bool tween) {
  eng::RectTransform* rect = Target();
  if (!rect) {
    eng::Log::ErrorS("DraggableWidget on ", node()->Path(), ": no rectangle to move");
    return;
  }
  // The previous step lands first, so quick successive events lose no movement.
  tweenPosition.Kill(true);
  const eng::Vec2 px = ParentPixelScale(*rect);
  if (px.x == 0 || px.y == 0) return;
  eng::Vec2 d = LockToDragDir(dragDir, {0, 0}, screenDelta);
  // Kept whole on the screen: a button dragged off it could never be pressed again.
  const eng::RectF r = rect->ScreenRect();
  const eng::Vec2 screen = eng::Camera::ScreenSize();
  d.x = std::clamp(d.x, std::min(0.f, -r.x), std::max(0.f, screen.x - r.x - r.w));
  d.y = std::clamp(d.y, std::min(0.f, -r.y), std::max(0.f, screen.y - r.y - r.h));
  const eng::Vec2 to = rect->anchoredPosition + eng::Vec2{d.x / px.x, d.y / px.y};
  if (tween)
    tweenPosition = eng::TweenAnchorPos(rect, to, kTweenTime).SetEase(eng::Ease::Linear);
  else
    rect->anchoredPosition = to;
}

void DraggableWidget::OnDrag(eng::Vec2 screenDelta) { MoveBy(screenDelta, true); }

void DraggableWidget::PlaceAtScreen(eng::Vec2 screenCentre) {
  eng::RectTransform* rect = Target();
  if (!rect) return;
  tweenPosition.Kill(false);
  MoveBy(screenCentre - rect->ScreenCenter(), false);
}

eng::Vec2 DraggableWidget::Claim(eng::ObjectId owner) {
  eng::RectTransform* rect = Target();
  if (!rect) {
    eng::Log::ErrorS("DraggableWidget on ", node()->Path(), ": no rectangle to lend");
    return {};
  }
  tweenPosition.Kill(false);
  if (!claimed_) home_ = rect->anchoredPosition;
  rect->anchoredPosition = home_;
  claimed_ = true;
  owner_ = owner;
  return home_;
}

void DraggableWidget::Return(eng::ObjectId owner) {
  if (!IsClaimedBy(owner)) return;
  SetEnabled(false);
  tweenPosition.Kill(false);
  if (eng::RectTransform* rect = Target()) rect->anchoredPosition = home_;
  claimed_ = false;
  owner_ = {};
}

void DraggableWidget::ShowHeld(bool held) {
  // The element's own button would tint it while pressed; it does not hear the press now.
  if (eng::Graphic* g = node()->GetComponent<eng::Graphic>())
    g->SetStateTint(held ? kHeldTint : eng::Color::White());
}

void DraggableWidget::OnPointerDown(const eng::PointerEvent& e) {
  // One finger at a time: a second finger on the element is ignored.
  if (pressed_) return;
  pressed_ = true;
  dragging_ = false;
  finger_ = e.pointerId;
  ShowHeld(true);
}

void DraggableWidget::OnPointerDrag(const eng::PointerEvent& e) {
  if (!pressed_ || e.pointerId != finger_) return;
  if (!dragging_) {
    const eng::Vec2 travel = e.position - e.pressPosition;
    if (travel.x * travel.x + travel.y * travel.y < kDragSlop * kDragSlop) return;
    dragging_ = true;
    PlaySound("ButtonUI");
    // The element catches up with the finger's whole travel so far.
    MoveBy(travel, true);
    return;
  }
  MoveBy(e.delta, true);
}

void DraggableWidget::OnPointerUp(const eng::PointerEvent& e) {
  if (!pressed_ || e.pointerId != finger_) return;
  const bool wasDrag = dragging_;
  pressed_ = dragging_ = false;
  ShowHeld(false);
  if (wasDrag)
    PlaySoundAt("KnockDoor", nullptr);
  else
    PressOwnButton(e);
}

void DraggableWidget::PressOwnButton(const eng::PointerEvent& e) {
  // The element's own handler (its button, the jump control) hears the tap as a whole press.
  for (auto* t : node()->GetComponents<eng::UiPointerTarget>()) {
    if (t == this || !t->HandlesPointer() || !t->AcceptsPointer()) continue;
    eng::PointerEvent press = e;
    press.position = e.pressPosition;
    press.delta = {};
    t->OnPointerDown(press);
    t->OnPointerUp(press);
    return;
  }
}

void DraggableWidget::OnDisable() {
  tweenPosition.Kill();
  if (pressed_) ShowHeld(false);
  pressed_ = dragging_ = false;
}

void DraggableWidget::Bind(eng::TypeBuilder<DraggableWidget>& b) {
  b.Field("dragDir", &DraggableWidget::dragDir)
      .Field("target", &DraggableWidget::target)
      .Property("dragging", &DraggableWidget::IsDragging);
}
