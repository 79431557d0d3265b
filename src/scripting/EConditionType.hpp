#pragma once
// How a trigger combines its conditions.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EConditionType, int32_t, AND = 0, OR = 1, NOT = 2);
