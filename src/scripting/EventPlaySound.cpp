#include "scripting/EventPlaySound.hpp"

#include "actors/PropSound.hpp"

void EventPlaySound::Play() {
  PlayPropSound(ESoundName(soundType));
}

void EventPlaySound::Play2() {
  PlayPropSound(ESoundName(sound2Type));
}

void EventPlaySound::Play3() {
  PlayPropSound(ESoundName(sound3Type));
}
