/*
 * Forwards a sound name to the sound manager, doing nothing when there is none.
 */
#include "actors/PropSound.hpp"

#include "core/SoundManager.hpp"

void PlayPropSound(const std::string& name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(name, false, 1.f);
}
