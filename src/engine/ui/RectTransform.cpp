/*
 * Computes where a UI element lands on the screen from its anchors, pivot, offset and size.
 * Placement finds the nearest ancestor that supplies a frame, and that ancestor's own placement
 * climbs further until a root canvas or the top is reached. Results are not cached here, so a
 * change to an ancestor's rectangle shows at the next call, at the cost of a walk each time.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

// In a 400 by 300 parent whose local origin is (0, 0), anchors (0, 1) to (1, 1), pivot (0.5, 1),
// offset (0, -10) and delta (-40, 50) give a span of (400, 0), a size of (360, 50) and a pivot at
// (200, 290).
UiPlacement RectTransform::Place(const UiPlacement& parent, Vec2 aMin, Vec2 aMax, Vec2 pv, Vec2 anchored,
                                 Vec2 delta, Vec2 localScale) {
  const RectF& p = parent.local;
  const Vec2 span{(aMax.x - aMin.x) * p.w, (aMax.y - aMin.y) * p.h};
  const Vec2 size = span + delta;
  // The anchor reference point is the pivot's share of the anchored span.
  const Vec2 reference{p.x + p.w * aMin.x + span.x * pv.x, p.y + p.h * aMin.y + span.y * pv.y};
  const Vec2 pivotInParent = reference + anchored;
  UiPlacement out;
  out.origin = parent.ToScreen(pivotInParent);
  out.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
  // The pivot is the local origin, which is why scale works about it.
  out.local = {-pv.x * size.x, -pv.y * size.y, size.x, size.y};
  return out;
}

UiPlacement RectTransform::PlaceIn(const UiPlacement& parent) const {
  const Vec3 s = node()->LocalScale();
  return Place(parent, anchorMin, anchorMax, pivot, anchoredPosition + nudge, sizeDelta, {s.x, s.y});
}

namespace {

// The frame a node gives its children: a root canvas's, or its own rectangle's.
bool FrameOf(const Node* n, UiPlacement& out) {
  // Asked before the RectTransform, since a root canvas is sized by the screen and not by its own
  // anchors.
  if (const Canvas* canvas = n->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
    out = canvas->RootPlacement();
    return true;
  }
  if (const auto* rt = n->GetComponent<RectTransform>()) {
    out = rt->Placement();
    return true;
  }
  return false;
}

UiPlacement ParentFrame(const Node* n) {
  UiPlacement parent;
  // Nodes with neither a root canvas nor a rectangle are passed over.
  for (const Node* up = n->Parent(); up; up = up->Parent())
    if (FrameOf(up, parent)) break;
  return parent;
}

}  // namespace

UiPlacement RectTransform::Placement() const {
  if (const Canvas* canvas = node()->GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->RootPlacement();
  return PlaceIn(ParentFrame(node()));
}

Vec2 RectTransform::ScreenCenter() const {
  RectF r = ScreenRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (const Canvas* canvas = node()->GetComponent<Canvas>(); canvas && canvas->IsRoot()) return;  // sized by the screen
  // Inverts the size = span + delta of Place: 360 wide in a 400 parent, with anchors from 0 to 1,
  // stores -40.
  const UiPlacement parent = ParentFrame(node());
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parent.local.w * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parent.local.h * (anchorMax.y - anchorMin.y);
}

void RectTransform::Bind(TypeBuilder<RectTransform>& b) {
  b.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Property("nudge", &RectTransform::nudge)
      .Property("rect",
                [](const RectTransform& t) {
                  const RectF rc = t.Rect();
                  return Vec2{rc.w, rc.h};
                })
      .Op("SetAnchoredPositionX", &RectTransform::SetAnchoredPositionX)
      .Op("SetAnchoredPositionY", &RectTransform::SetAnchoredPositionY);
}

}  // namespace eng
