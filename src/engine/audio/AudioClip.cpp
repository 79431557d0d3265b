#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}
}  // namespace

AudioClip::AudioClip(std::string path, std::vector<int16_t> samples, int frequency)
    : m_Path(std::move(path)), m_Samples(std::move(samples)), m_Frequency(frequency) {}

AudioClip::AudioClip(std::string path, double seconds, int frequency)
    : m_Path(std::move(path)),
      m_Frequency(frequency),
      m_Streamed(true),
      m_StreamFrames(static_cast<size_t>(std::max(0.0, seconds) * frequency)) {}

double AudioClip::Length() const {
  return m_Frequency > 0 ? static_cast<double>(Frames()) / m_Frequency : 0.0;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  if (!AudioDevice::IsOpen()) return nullptr;
  AudioStream::Info info;
  if (path.ends_with(".ogg") && AudioStream::Probe(path, info) &&
      static_cast<double>(info.frames) > kStreamSeconds * info.rate)
    return std::make_shared<AudioClip>(path, static_cast<double>(info.frames) / info.rate, AudioDevice::Frequency());
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) {
    Log::ErrorS("audio: cannot open clip ", path, ": ", SDL_GetError());
    return nullptr;
  }
  // The mixer decodes and converts to the device format, which the device fixed at
  // 16-bit stereo when it opened.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
  if (chunk == nullptr) {
    Log::ErrorS("audio: cannot decode clip ", path, ": ", Mix_GetError());
    return nullptr;
  }
  std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
  std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  samples.resize(samples.size() - samples.size() % kChannels);
  return std::make_shared<AudioClip>(path, std::move(samples), AudioDevice::Frequency());
}

std::shared_ptr<const AudioClip> AudioClips::Get(const std::string& path) {
  if (!AudioDevice::IsOpen()) return nullptr;
  auto& cache = Cache();
  if (auto found = cache.find(path); found != cache.end()) return found->second;
  std::shared_ptr<const AudioClip> clip = AudioClip::Load(path);
  cache.emplace(path, clip);
  return clip;
}

void AudioClips::Clear() {
  Cache().clear();
}

size_t AudioClips::Count() {
  return Cache().size();
}

}  // namespace eng
