#pragma once
// How the screen ratio is taken for the camera size.
#include <cstdint>

#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(GameOrientation, int32_t,
              Portrait = 0,   // ratio = height / width
              Landscape = 1,  // ratio = width / height
);
