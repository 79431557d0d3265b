/*
 * Turns a sound's enumerator into the text of its name through a switch.
 */
#include "core/ESound.hpp"

// The result points to a string literal, so callers may keep the pointer for the program's life
// and must not free it.
const char* ESoundName(ESound sound) {
  switch (sound) {
    case ESound::None:
      return "None";
    case ESound::BGM:
      return "BGM";
    case ESound::DoorOpen:
      return "DoorOpen";
    case ESound::ButtonUI:
      return "ButtonUI";
    case ESound::KnockDoor:
      return "KnockDoor";
    case ESound::Sheep1:
      return "Sheep1";
    case ESound::LockOpen:
      return "LockOpen";
    case ESound::SkyBroken:
      return "SkyBroken";
    case ESound::KnockSky:
      return "KnockSky";
    case ESound::BoxBroken:
      return "BoxBroken";
    case ESound::Lose:
      return "Lose";
    case ESound::Jump:
      return "Jump";
    case ESound::Bird:
      return "Bird";
  }
  return "None";
}
