/*
 * Gives level scripting three independent sound slots, each requested by its enum name at this
 * object's position, so that a caption can show near it.
 */
#include "scripting/EventPlaySound.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "game/SoundHook.hpp"

// The slot is read on every call, so a changed soundType counts from the next one; without a sound
// manager the request is silently dropped.
void EventPlaySound::Play() {
  PlaySoundAt(ESoundName(soundType), node());
}

void EventPlaySound::Play2() {
  PlaySoundAt(ESoundName(sound2Type), node());
}

void EventPlaySound::Play3() {
  PlaySoundAt(ESoundName(sound3Type), node());
}

void EventPlaySound::Bind(eng::TypeBuilder<EventPlaySound>& b) {
  b.Field("soundType", &EventPlaySound::soundType)
      .Field("sound2Type", &EventPlaySound::sound2Type)
      .Field("sound3Type", &EventPlaySound::sound3Type)
      .Op("Play", &EventPlaySound::Play)
      .Op("Play2", &EventPlaySound::Play2)
      .Op("Play3", &EventPlaySound::Play3);
}
