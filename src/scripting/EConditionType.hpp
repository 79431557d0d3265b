#pragma once
// How a trigger combines its conditions.
#include <cstdint>

enum class EConditionType : int32_t { AND = 0, OR = 1, NOT = 2 };
