/*
 * Looks the RectTransform up afresh on each hit test, so no pointer to it is kept.
 */
#include "engine/ui/UiPointerTarget.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

bool UiPointerTarget::HitTest(Vec2 screen) const {
  const auto* rt = node()->GetComponent<RectTransform>();
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace eng
