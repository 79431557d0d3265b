/*
 * Maps a game state to the name of its enumerator, one case per state.
 */
#include "game/EGameState.hpp"

const char* EGameStateName(EGameState s) {
  switch (s) {
    case EGameState::None:
      return "None";
    case EGameState::Menu_Main:
      return "Menu_Main";
    case EGameState::Menu_Level:
      return "Menu_Level";
    case EGameState::Play:
      return "Play";
    case EGameState::Menu_Pause:
      return "Menu_Pause";
    case EGameState::Menu_Result:
      return "Menu_Result";
    case EGameState::Menu_Tip:
      return "Menu_Tip";
    case EGameState::Menu_Chapter:
      return "Menu_Chapter";
  }
  // Reached by a number cast to the enum that matches no enumerator, such as 8.
  return "EGameState(?)";
}
