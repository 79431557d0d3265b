#include "engine/render/CameraConfiner.hpp"

#include <algorithm>

#include "engine/data/TypeRegistry.hpp"

namespace eng {
namespace {

// The view's centre along one axis, kept so [c - half, c + half] stays inside [lo, hi].
float ClampAxis(float c, float half, float lo, float hi) {
  if (hi - lo <= 2.f * half) return (lo + hi) * 0.5f;
  return Clamp(c, lo + half, hi - half);
}

}  // namespace

Vec2 CameraConfiner::Confine(Vec2 centre, float halfHeight, float aspect) const {
  if (points.size() < 2) return centre;
  Vec2 lo = points.front();
  Vec2 hi = points.front();
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {ClampAxis(centre.x, halfHeight * aspect, lo.x, hi.x), ClampAxis(centre.y, halfHeight, lo.y, hi.y)};
}

void CameraConfiner::Bind(TypeBuilder<CameraConfiner>& b) {
  b.Field("points", &CameraConfiner::points);
}

}  // namespace eng
