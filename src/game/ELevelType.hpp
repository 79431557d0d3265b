#pragma once
// The chapters. The names double as text: in diagnostics and in the chapter-name text key.
#include <cstdint>
#include <string>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(ELevelType, int32_t, None = 0,
              Vimble = 1,     // the run chapter, asset names "LR_..."
              Adventure = 2,  // the first chapter, asset names "LA_..."
);

// "Adventure", "Vimble", "None"; the decimal value for anything else.
inline std::string ELevelTypeName(ELevelType t) {
  const char* n = kELevelTypeNames.NameOf(t);
  return n ? n : std::to_string(static_cast<int>(t));
}
