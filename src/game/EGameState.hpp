#pragma once
// Which screen is shown. Every screen sets it when shown; the player's movement, a level's
// automatic run, its border following and its result act only in Play.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EGameState, int32_t, None = 0, Menu_Main = 1, Menu_Level = 2, Play = 3, Menu_Pause = 4,
              Menu_Result = 5, Menu_Tip = 6, Menu_Chapter = 7);

// The enumerator's own name ("Menu_Main"); "EGameState(?)" for a value without one.
constexpr const char* EGameStateName(EGameState s) {
  return eng::EnumName(s, "EGameState(?)");
}
