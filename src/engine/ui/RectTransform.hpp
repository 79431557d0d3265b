#pragma once
// A UI element's rectangle, placed inside its parent's rectangle: anchors (fractions of the
// parent, 0..1, y up), a pivot (fraction of the element), the pivot's offset from the anchor
// point, and the size beyond the anchored span. Scale comes from the node's local scale and
// applies about the pivot, to the element and everything below it. UI rectangles do not rotate.
// The node's own position is not used by the UI.
#include "engine/scene/Component.hpp"
#include "engine/ui/UiTypes.hpp"

namespace eng {

class RectTransform : public Component {
 public:
  static void Bind(TypeBuilder<RectTransform>& b);

  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;  // canvas units from the anchor reference point to the pivot
  Vec2 sizeDelta{100, 100};  // canvas units added to the anchored span
  // Canvas units the element is shown (and hit) away from where its layout puts it: a shake or
  // a bounce that a grid laying out its children every frame must not undo. Not layout data.
  Vec2 nudge;

  // Places an element with these values inside a parent's placement.
  static UiPlacement Place(const UiPlacement& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                           Vec2 sizeDelta, Vec2 localScale);
  UiPlacement PlaceIn(const UiPlacement& parent) const;

  // Walks up to the canvas. Outside any canvas the parent frame is the screen's pixels, y down.
  UiPlacement Placement() const;
  // The rectangle around the pivot in canvas units: x, y = -pivot * size.
  RectF Rect() const { return Placement().local; }
  RectF ScreenRect() const { return Placement().ScreenRect(); }
  Vec2 ScreenCenter() const;
  bool ContainsScreenPoint(Vec2 screen) const { return Placement().Contains(screen); }

  // Gives the element this size along one axis without touching its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetAnchoredPositionX(float x) { anchoredPosition.x = x; }
  void SetAnchoredPositionY(float y) { anchoredPosition.y = y; }
};

}  // namespace eng
