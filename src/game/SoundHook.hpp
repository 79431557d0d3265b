#pragma once
// Sound requests of the flow, the characters, the props and the event components, played
// through the sound manager: effects once at full volume, music on its own channel.
#include <string>

#include "core/SoundManager.hpp"
#include "engine/scene/Node.hpp"

inline void PlaySound(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(name, false, 1.f);
}
// A sound with a place: a caption of it (sound cues) shows near `source`.
inline void PlaySoundAt(const std::string& name, const eng::Node* source) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (source)
    sound->PlayAudioAt(name, source->Position());
  else
    sound->PlayAudio(name, false, 1.f);
}
inline void PlayMusic(const std::string& name, bool loop, float volume) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(name, loop, volume);
}
