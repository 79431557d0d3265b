/*
 * Draws a ring of line segments around its node's position. One flag, shared by all instances and
 * off at first, decides whether Collect adds anything to the draw list.
 */
#include "actors/GizmosDebug.hpp"

#include <cmath>
#include <numbers>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"

namespace {
bool gShown = false;
constexpr int kSegments = 16;
}  // namespace

void GizmosDebug::SetShown(bool on) {
  gShown = on;
}

bool GizmosDebug::Shown() {
  return gShown;
}

void GizmosDebug::Collect(eng::DrawList& list, const eng::RenderContext&) {
  if (!gShown) return;
  eng::Vec2 c = node()->Position().xy();
  eng::Rgba rgba{color.R8(), color.G8(), color.B8(), color.A8()};
  // Drawn last among world items so the marker is never hidden by the art.
  eng::DrawKey key{eng::DrawSpace::World, 1 << 20, 0};
  // Point i of the ring, i sixteenths of a turn from the +x side; at(4) is a quarter turn on.
  auto at = [&](int i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    return eng::Vec2{c.x + size * std::cos(a), c.y + size * std::sin(a)};
  };
  // The last segment ends at at(16), a full turn from at(0), which closes the ring.
  for (int i = 0; i < kSegments; ++i) list.AddLine({at(i), at(i + 1), rgba}, key);
}

void GizmosDebug::Bind(eng::TypeBuilder<GizmosDebug>& b) {
  b.Field("color", &GizmosDebug::color).Field("size", &GizmosDebug::size);
}
