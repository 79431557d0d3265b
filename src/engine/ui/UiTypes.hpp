#pragma once
// Shared value types of the UI: where an element sits on screen, text anchors, grid corners.
// UI elements are laid out in canvas units with y up, as layout data is written; the canvas
// maps them to screen pixels (origin top-left, y down) through a placement.
#include <algorithm>

#include "engine/data/EnumTable.hpp"
#include "engine/gfx/GfxTypes.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

// An element's own frame: screen = origin + local * scale (scale.y is negative below a canvas,
// which flips y up into y down). `local` is the element's rectangle around its pivot.
struct UiPlacement {
  Vec2 origin;
  Vec2 scale{1, 1};
  RectF local;

  Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
  Vec2 ToLocal(Vec2 screen) const {
    return {scale.x != 0 ? (screen.x - origin.x) / scale.x : 0.f,
            scale.y != 0 ? (screen.y - origin.y) / scale.y : 0.f};
  }
  // Screen pixels per canvas unit along each axis (always positive).
  Vec2 PixelScale() const { return {std::abs(scale.x), std::abs(scale.y)}; }
  RectF ScreenRect() const {
    Vec2 a = ToScreen({local.x, local.y});
    Vec2 b = ToScreen({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  bool Contains(Vec2 screen) const {
    Vec2 p = ToLocal(screen);
    return p.x >= local.x && p.x <= local.x + local.w && p.y >= local.y && p.y <= local.y + local.h;
  }
};

// Where text sits in its rectangle.
SHEEPISH_ENUM(TextAnchor, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight);

// Default follows the global language chosen by localization.
SHEEPISH_ENUM(UiLanguage, int, Default, SimplifiedChinese, TraditionalChinese, Latin);

inline Rgba ToRgba(const Color& c) {
  return {c.R8(), c.G8(), c.B8(), c.A8()};
}
inline Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace eng
