/*
 * Offers three argument-free operations, each handing its own sound field to PlaySound, so one
 * component can serve three different listener entries. The field is read at each call, so a
 * changed value counts from the next one.
 */
#include "scripting/EventPlaySound.hpp"

#include "engine/data/TypeRegistry.hpp"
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

void EventPlaySound::Bind(eng::TypeBuilder<EventPlaySound>& b) {
  b.Field("soundType", &EventPlaySound::soundType)
      .Field("sound2Type", &EventPlaySound::sound2Type)
      .Field("sound3Type", &EventPlaySound::sound3Type)
      .Op("Play", &EventPlaySound::Play)
      .Op("Play2", &EventPlaySound::Play2)
      .Op("Play3", &EventPlaySound::Play3);
}
