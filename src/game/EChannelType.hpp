#pragma once
// The distribution channel the build ships on; the application shell knows it, screens ask.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(EChannelType, int32_t, GooglePlay = 0, AppleStore = 1, Pelto = 2, CoolApk = 3, GamePelto = 4,
              WDJ = 5, TapTap = 6, Game7723 = 7, CCZS = 8, TapIO = 9, MoMoYu = 10, None = 11);
