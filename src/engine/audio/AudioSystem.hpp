#pragma once
// Owns the sound device for the life of the engine: the app adds it once at start-up
// (engine.AddSystem<eng::AudioSystem>()), and the device closes when the engine goes.
#include "engine/audio/AudioDevice.hpp"
#include "engine/scene/Engine.hpp"

namespace eng {

class AudioSystem : public EngineSystem {
 public:
  // A device that cannot open leaves the game silent (logged by the device).
  explicit AudioSystem(const AudioSettings& settings = {}) { AudioDevice::Init(settings); }
  // The engine goes at the program's end: no need to wait for SDL to drain the output.
  ~AudioSystem() override { AudioDevice::ShutdownForExit(); }
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
};

}  // namespace eng
