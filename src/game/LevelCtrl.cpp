#include "game/LevelCtrl.hpp"
