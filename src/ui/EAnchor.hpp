#pragma once
// Nine screen anchors, kept for layout data; no operation reads them.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

enum class EAnchor : int32_t {
  Top = 0,
  TopLeft = 1,
  TopRight = 2,
  Center = 3,
  CenterLeft = 4,
  CenterRight = 5,
  Bottom = 6,
  BottomLeft = 7,
  BottomRight = 8,
};

inline constexpr auto kEAnchorNames =
    eng::MakeEnumTable<EAnchor>("EAnchor", {{"Top", EAnchor::Top},
                                            {"TopLeft", EAnchor::TopLeft},
                                            {"TopRight", EAnchor::TopRight},
                                            {"Center", EAnchor::Center},
                                            {"CenterLeft", EAnchor::CenterLeft},
                                            {"CenterRight", EAnchor::CenterRight},
                                            {"Bottom", EAnchor::Bottom},
                                            {"BottomLeft", EAnchor::BottomLeft},
                                            {"BottomRight", EAnchor::BottomRight}});
constexpr const auto& EnumNames(EAnchor) {
  return kEAnchorNames;
}
