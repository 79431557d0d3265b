#pragma once
// The game's sounds. An enumerator's name is the sound's resource path below "Sound/": Jump is
// played from "Sound/Jump".
#include "engine/data/EnumTable.hpp"

enum class ESound {
  None = 0,
  BGM = 1,
  DoorOpen = 2,
  ButtonUI = 3,
  KnockDoor = 4,
  Sheep1 = 5,
  LockOpen = 6,
  SkyBroken = 7,
  KnockSky = 8,
  BoxBroken = 9,
  Lose = 10,
  Jump = 11,
  Bird = 12,
};

inline constexpr auto kESoundNames = eng::MakeEnumTable<ESound>("ESound", {{"None", ESound::None},
                                                                           {"BGM", ESound::BGM},
                                                                           {"DoorOpen", ESound::DoorOpen},
                                                                           {"ButtonUI", ESound::ButtonUI},
                                                                           {"KnockDoor", ESound::KnockDoor},
                                                                           {"Sheep1", ESound::Sheep1},
                                                                           {"LockOpen", ESound::LockOpen},
                                                                           {"SkyBroken", ESound::SkyBroken},
                                                                           {"KnockSky", ESound::KnockSky},
                                                                           {"BoxBroken", ESound::BoxBroken},
                                                                           {"Lose", ESound::Lose},
                                                                           {"Jump", ESound::Jump},
                                                                           {"Bird", ESound::Bird}});
constexpr const auto& EnumNames(ESound) {
  return kESoundNames;
}

// "Jump" for ESound::Jump; "None" for a value outside the list.
constexpr const char* ESoundName(ESound sound) {
  return eng::EnumName(sound, "None");
}
