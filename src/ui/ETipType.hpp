#pragma once
// What a promotion page's act button does.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

// OPEN_URL: open `url`; APP_STORE: open the app-store page of `appID`; QUN: open `url`, a group
// invitation.
SHEEPISH_ENUM(ETipType, int32_t, OPEN_URL = 0, APP_STORE = 1, QUN = 2);
