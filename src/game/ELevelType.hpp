#pragma once
// The chapters. The names double as text: in diagnostics and in the chapter-name text key.
#include <cstdint>
#include <string>

enum class ELevelType : int32_t {
  None = 0,
  Vimble = 1,     // the run chapter, asset names "LR_..."
  Adventure = 2,  // the first chapter, asset names "LA_..."
};

// "Adventure", "Vimble", "None"; the decimal value for anything else.
std::string ELevelTypeName(ELevelType t);
