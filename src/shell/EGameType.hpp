#pragma once
// The maker's titles, as the cross-promotion catalogue and the publisher's ids know them. None
// is no title; which one is running is a layout value of the shell.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EGameType, int32_t, None = 0, Sheepish = 1, WoolRun = 2, FlockTower = 3, BaaBlocks = 4,
              MeadowDash = 5, CloudHop = 6, HayMaze = 7, LambLeap = 8);
