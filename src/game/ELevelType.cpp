/*
 * Gives a chapter's name, or its number as text: 3 becomes "3".
 */
#include "game/ELevelType.hpp"

std::string ELevelTypeName(ELevelType t) {
  switch (t) {
    case ELevelType::None:
      return "None";
    case ELevelType::Vimble:
      return "Vimble";
    case ELevelType::Adventure:
      return "Adventure";
  }
  return std::to_string(static_cast<int>(t));
}
