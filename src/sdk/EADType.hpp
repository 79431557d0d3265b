#pragma once
#include <cstdint>

#include "engine/data/EnumTable.hpp"

// The ad networks of the older mediator. AUPelto is the ad network of the publisher's parent firm.
SHEEPISH_ENUM(EADType, int32_t, EngineAds = 0, Admob = 1, Gad = 2, TT = 3, Yomob = 4, TopOn = 5, AUPelto = 6,
              None = 7);
