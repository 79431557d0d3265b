#pragma once
// One catalogue entry, made only while the catalogue is built and never changed afterwards.
#include <string>

#include "game/ELevelType.hpp"

struct GameLevelData {
  int id = 0;  // level number within its chapter, from 1 in catalogue order
  ELevelType levelType = ELevelType::None;
  std::string tip;             // hint text key, "<asset>_T"
  std::string levelDesc;       // description text key, "<asset>_D"
  std::string levelAssetName;  // template "GameLevel/<asset>"
};
