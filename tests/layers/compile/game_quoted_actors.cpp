#include "actors/PlayerCtrl.hpp"
