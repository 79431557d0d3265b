#pragma once
// How the screen ratio is taken for the camera size.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

enum class GameOrientation : int32_t {
  Portrait = 0,   // ratio = height / width
  Landscape = 1,  // ratio = width / height
};

inline constexpr auto kGameOrientationNames = eng::MakeEnumTable<GameOrientation>(
    "GameOrientation", {{"Portrait", GameOrientation::Portrait}, {"Landscape", GameOrientation::Landscape}});
constexpr const auto& EnumNames(GameOrientation) {
  return kGameOrientationNames;
}
