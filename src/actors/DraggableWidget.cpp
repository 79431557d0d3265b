#include "actors/DraggableWidget.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"

namespace {

bool IsAtOrBelow(const eng::Node* n, const eng::Node* top) {
  for (; n; n = n->Parent())
    if (n == top) return true;
  return false;
}

}  // namespace

eng::Vec2 DraggableWidget::ParentPixelScale(const eng::RectTransform& rect) {
  // The element's own frame is its parent's scaled by its local scale.
  const eng::Vec2 own = rect.Placement().scale;
  const eng::Vec3 s = rect.node()->LocalScale();
  return {s.x != 0 ? own.x / s.x : 0.f, s.y != 0 ? own.y / s.y : 0.f};
}

eng::RectTransform* DraggableWidget::Target() const {
  return target ? target.Get() : node()->GetComponent<eng::RectTransform>();
}

void DraggableWidget::Update() {
  eng::InputSystem* input = eng::InputSystem::Current();
  if (!input) return;
  for (const eng::Touch& t : input->Touches()) {
    if (t.phase == eng::TouchPhase::Began || (t.delta.x == 0 && t.delta.y == 0)) continue;
    const eng::PointerTarget* pressed = input->Pointers().PressedTarget(t.id);
    if (pressed && IsAtOrBelow(pressed->node(), node())) OnDrag(t.delta);
  }
}

void DraggableWidget::OnDrag(eng::Vec2 screenDelta) {
  eng::RectTransform* rect = Target();
  if (!rect) {
    eng::Log::ErrorS("DraggableWidget on ", node()->Path(), ": no rectangle to move");
    return;
  }
  // The previous step lands first, so quick successive events lose no movement.
  tweenPosition.Kill(true);
  // Movement in the units of the frame the rectangle sits in.
  const eng::Vec2 px = ParentPixelScale(*rect);
  if (px.x == 0 || px.y == 0) return;
  const eng::Vec2 move = LockToDragDir(dragDir, {0, 0}, {screenDelta.x / px.x, screenDelta.y / px.y});
  const eng::Vec2 from = rect->anchoredPosition;
  tweenPosition = eng::TweenAnchorPos(rect, from + move, kTweenTime).SetEase(eng::Ease::Linear);
}

void DraggableWidget::Bind(eng::TypeBuilder<DraggableWidget>& b) {
  b.Field("dragDir", &DraggableWidget::dragDir).Field("target", &DraggableWidget::target);
}
