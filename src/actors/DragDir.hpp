#pragma once
// The axes a dragged object or screen widget may move along.
#include <cstdint>

#include "engine/data/EnumTable.hpp"
#include "engine/scene/Math.hpp"

enum class DragDir : int32_t { XY = 0, X = 1, Y = 2 };

inline constexpr auto kDragDirNames =
    eng::MakeEnumTable<DragDir>("DragDir", {{"XY", DragDir::XY}, {"X", DragDir::X}, {"Y", DragDir::Y}});
constexpr const auto& EnumNames(DragDir) {
  return kDragDirNames;
}

// `to` with the locked coordinate taken from `from`.
inline eng::Vec2 LockToDragDir(DragDir dir, eng::Vec2 from, eng::Vec2 to) {
  if (dir == DragDir::X) return {to.x, from.y};
  if (dir == DragDir::Y) return {from.x, to.y};
  return to;
}
