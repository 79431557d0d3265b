#include "scripting/EventPlaySound.hpp"

#include "game/SoundHook.hpp"

void EventPlaySound::Play() {
  PlaySound(ESoundName(soundType));
}

void EventPlaySound::Play2() {
  PlaySound(ESoundName(sound2Type));
}

void EventPlaySound::Play3() {
  PlaySound(ESoundName(sound3Type));
}
