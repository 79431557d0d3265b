#pragma once
// The axes a dragged object or screen widget may move along.
#include <cstdint>

#include "engine/data/EnumTable.hpp"
#include "engine/scene/Math.hpp"

SHEEPISH_ENUM(DragDir, int32_t, XY = 0, X = 1, Y = 2);

// `to` with the locked coordinate taken from `from`.
inline eng::Vec2 LockToDragDir(DragDir dir, eng::Vec2 from, eng::Vec2 to) {
  if (dir == DragDir::X) return {to.x, from.y};
  if (dir == DragDir::Y) return {from.x, to.y};
  return to;
}
