#pragma once
// How a trigger combines its conditions.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

enum class EConditionType : int32_t { AND = 0, OR = 1, NOT = 2 };

inline constexpr auto kEConditionTypeNames = eng::MakeEnumTable<EConditionType>(
    "EConditionType",
    {{"AND", EConditionType::AND}, {"OR", EConditionType::OR}, {"NOT", EConditionType::NOT}});
constexpr const auto& EnumNames(EConditionType) {
  return kEConditionTypeNames;
}
