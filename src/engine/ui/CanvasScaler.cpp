/*
 * Computes how many screen pixels one canvas unit takes, blending the width and height ratios by
 * their logarithms.
 */
#include "engine/ui/CanvasScaler.hpp"

#include "engine/data/TypeRegistry.hpp"

namespace eng {

float CanvasScaler::ScaleFactor(Vec2 screen) const { return ScaleFactor(screen, referenceResolution, matchWidthOrHeight); }

float CanvasScaler::ScaleFactor(Vec2 screen, Vec2 reference, float match) {
  // The logarithms need positive ratios, and Canvas::RootPlacement divides by the result.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // 2668x750 against 1334x750 at match 0.5 blends 1 and 0 to 0.5, giving about 1.41.
  return std::exp2(Lerp(logW, logH, Clamp(match, 0.f, 1.f)));
}

void CanvasScaler::Bind(TypeBuilder<CanvasScaler>& b) {
  b.Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Op("SetMatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight);
}

}  // namespace eng
