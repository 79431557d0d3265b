#pragma once
// Sound requests of the flow, the characters, the props and the event components, played
// through the sound manager: effects once at full volume, music on its own channel.
#include <string>

#include "core/SoundManager.hpp"

inline void PlaySound(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(name, false, 1.f);
}
inline void PlayMusic(const std::string& name, bool loop, float volume) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(name, loop, volume);
}
