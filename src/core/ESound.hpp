#pragma once
// The game's sounds. An enumerator's name is the sound's resource path below "Sound/": Jump is
// played from "Sound/Jump".
#include "engine/data/EnumTable.hpp"

SHEEPISH_ENUM(ESound, int, None = 0, BGM = 1, DoorOpen = 2, ButtonUI = 3, KnockDoor = 4, Sheep1 = 5,
              LockOpen = 6, SkyBroken = 7, KnockSky = 8, BoxBroken = 9, Lose = 10, Jump = 11, Bird = 12,
              Wolf = 13, BGM_Dusk = 14);

// "Jump" for ESound::Jump; "None" for a value outside the list.
constexpr const char* ESoundName(ESound sound) {
  return eng::EnumName(sound, "None");
}
