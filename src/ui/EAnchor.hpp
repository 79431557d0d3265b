#pragma once
// Nine screen anchors, kept for layout data; no operation reads them.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EAnchor, int32_t, Top = 0, TopLeft = 1, TopRight = 2, Center = 3, CenterLeft = 4,
              CenterRight = 5, Bottom = 6, BottomLeft = 7, BottomRight = 8);
