// The engine sees nothing of the game.
#include "game/GameCtrl.hpp"
