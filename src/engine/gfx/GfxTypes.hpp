#pragma once
// Small value types shared by the drawing layer: points, rectangles, colours.
#include <cstdint>

#include "engine/scene/Math.hpp"

namespace eng {

// Axis-aligned rectangle given by its minimum corner and size: the bottom-left corner in world
// space (y up), the top-left corner in screen space (y down).
struct RectF {
  float x = 0.f;
  float y = 0.f;
  float w = 0.f;
  float h = 0.f;
  bool Empty() const { return w <= 0.f || h <= 0.f; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct Rgba {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

namespace colors {
inline constexpr Rgba White{255, 255, 255, 255};
inline constexpr Rgba Black{0, 0, 0, 255};
inline constexpr Rgba Red{255, 0, 0, 255};
inline constexpr Rgba Green{0, 255, 0, 255};
inline constexpr Rgba Blue{0, 0, 255, 255};
inline constexpr Rgba Magenta{255, 0, 255, 255};
inline constexpr Rgba Transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace eng
