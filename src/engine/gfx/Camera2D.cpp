/*
 * Converts points between world units and screen pixels through one scale, PixelsPerUnit, flipping
 * y on the way.
 */
#include "engine/gfx/Camera2D.hpp"

namespace eng {

float Camera2D::PixelsPerUnit() const {
  if (orthographicSize <= 0.f || screenSize.y <= 0.f) return 0.f;
  return screenSize.y / (2.f * orthographicSize);
}

// With the default camera the scale is 750 / (2 * 5) = 75, so a point one unit above position
// lands at y = 375 - 75 = 300.
Vec2 Camera2D::WorldToScreen(Vec2 world) const {
  const float ppu = PixelsPerUnit();
  return {(world.x - position.x) * ppu + screenSize.x * 0.5f,
          screenSize.y * 0.5f - (world.y - position.y) * ppu};
}

Vec2 Camera2D::ScreenToWorld(Vec2 screen) const {
  const float ppu = PixelsPerUnit();
  if (ppu <= 0.f) return position;
  return {position.x + (screen.x - screenSize.x * 0.5f) / ppu,
          position.y + (screenSize.y * 0.5f - screen.y) / ppu};
}

RectF Camera2D::VisibleWorldRect() const {
  const float halfW = orthographicSize * Aspect();
  return {position.x - halfW, position.y - orthographicSize, 2.f * halfW, 2.f * orthographicSize};
}

}  // namespace eng
