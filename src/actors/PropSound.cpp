#include "actors/PropSound.hpp"

#include "engine/Log.hpp"

// Until the sound manager is in the build, the request is only written to the log.
void PlayPropSound(const std::string& name) {
  eng::Log::Info("play sound " + name);
}
