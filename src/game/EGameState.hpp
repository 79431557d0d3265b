#pragma once
// Which screen is shown. Every screen sets it when shown; the player's movement, a level's
// automatic run, its border following and its result act only in Play.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

enum class EGameState : int32_t {
  None = 0,
  Menu_Main = 1,
  Menu_Level = 2,
  Play = 3,
  Menu_Pause = 4,
  Menu_Result = 5,
  Menu_Tip = 6,
  Menu_Chapter = 7,
};

inline constexpr auto kEGameStateNames =
    eng::MakeEnumTable<EGameState>("EGameState", {{"None", EGameState::None},
                                                  {"Menu_Main", EGameState::Menu_Main},
                                                  {"Menu_Level", EGameState::Menu_Level},
                                                  {"Play", EGameState::Play},
                                                  {"Menu_Pause", EGameState::Menu_Pause},
                                                  {"Menu_Result", EGameState::Menu_Result},
                                                  {"Menu_Tip", EGameState::Menu_Tip},
                                                  {"Menu_Chapter", EGameState::Menu_Chapter}});
constexpr const auto& EnumNames(EGameState) {
  return kEGameStateNames;
}

// The enumerator's own name ("Menu_Main"); "EGameState(?)" for a value without one.
constexpr const char* EGameStateName(EGameState s) {
  return eng::EnumName(s, "EGameState(?)");
}
