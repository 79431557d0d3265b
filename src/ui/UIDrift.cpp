#include "ui/UIDrift.hpp"

#include "core/PlayerOptions.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

void UIDrift::Update() {
  if (PlayerOptions::ReducedMotion()) return;  // holds where it is
  Step(speed * eng::Time::Delta());
}

void UIDrift::Step(float dx) {
  auto* rect = node()->GetComponent<eng::RectTransform>();
  eng::Node* parent = node()->Parent();
  auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  rect->anchoredPosition.x += dx;
  // Both rectangles in the parent's canvas units, x from the parent's left edge. The parent's
  // placement is the frame this rectangle sits in, so it is worked out once for both.
  const eng::UiPlacement parentFrame = parentRect->Placement();
  const float parentW = parentFrame.local.w;
  const float w = node()->GetComponent<eng::Canvas>() ? rect->Rect().w : rect->PlaceIn(parentFrame).local.w;
  const float left = rect->anchorMin.x * parentW + rect->anchoredPosition.x - rect->pivot.x * w;
  if (dx > 0 && left > parentW) rect->anchoredPosition.x -= parentW + w;
  if (dx < 0 && left + w < 0) rect->anchoredPosition.x += parentW + w;
}

void UIDrift::Bind(eng::TypeBuilder<UIDrift>& b) {
  b.Field("speed", &UIDrift::speed).Op("Step", &UIDrift::Step);
}
