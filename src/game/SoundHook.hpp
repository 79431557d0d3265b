#pragma once
// Sound requests of the flow and the characters. The sound manager is not in the build yet,
// so a request is written to the log; once it is, these forward to
// SoundManager::Instance()->PlayAudio(name, false, 1) and ->PlayMusic(name, loop, volume).
#include <string>

#include "engine/Log.hpp"

inline void PlaySound(const std::string& name) {
  eng::Log::InfoS("sound ", name);
}
inline void PlayMusic(const std::string& name, bool loop, float volume) {
  eng::Log::InfoS("music ", name, loop ? " loop" : "", " volume ", volume);
}
