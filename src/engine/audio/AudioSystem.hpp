#pragma once
// Owns the sound device for the life of the engine: the app adds it once at start-up
// (engine.AddSystem<eng::AudioSystem>()), and the device closes when the engine goes.
#include <chrono>
#include <optional>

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

  // Real seconds, not game time: a lost output's sounds go on while the game is paused too.
  void BeginFrame() override {
    const auto now = std::chrono::steady_clock::now();
    if (last_) AudioDevice::Update(std::chrono::duration<double>(now - *last_).count());
    last_ = now;
  }

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace eng
