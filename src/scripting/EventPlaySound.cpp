#include "scripting/EventPlaySound.hpp"

#include "actors/PropSound.hpp"
#include "engine/data/TypeRegistry.hpp"

void EventPlaySound::Play() {
  PlayPropSound(ESoundName(soundType));
}

void EventPlaySound::Play2() {
  PlayPropSound(ESoundName(sound2Type));
}

void EventPlaySound::Play3() {
  PlayPropSound(ESoundName(sound3Type));
}

void EventPlaySound::Bind(eng::TypeBuilder<EventPlaySound>& b) {
  b.Field("soundType", &EventPlaySound::soundType)
      .Field("sound2Type", &EventPlaySound::sound2Type)
      .Field("sound3Type", &EventPlaySound::sound3Type)
      .Op("Play", &EventPlaySound::Play)
      .Op("Play2", &EventPlaySound::Play2)
      .Op("Play3", &EventPlaySound::Play3);
}
