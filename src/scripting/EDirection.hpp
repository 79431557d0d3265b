#pragma once
// The side a contact comes from, as level data names it.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EDirection, int32_t, TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, None = 4);
