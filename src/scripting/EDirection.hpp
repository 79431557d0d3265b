#pragma once
// The side a contact comes from, as level data names it.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

enum class EDirection : int32_t { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, None = 4 };

inline constexpr auto kEDirectionNames =
    eng::MakeEnumTable<EDirection>("EDirection", {{"TOP", EDirection::TOP},
                                                  {"BOTTOM", EDirection::BOTTOM},
                                                  {"LEFT", EDirection::LEFT},
                                                  {"RIGHT", EDirection::RIGHT},
                                                  {"None", EDirection::None}});
constexpr const auto& EnumNames(EDirection) {
  return kEDirectionNames;
}
