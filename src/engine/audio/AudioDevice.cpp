#include "engine/audio/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/audio/Resample.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

// The mixer has no pitch control, so every voice plays a looping silent carrier chunk and a
// channel effect overwrites the carrier's buffer with the clip, resampled at the voice's
// current pitch. The effect keeps its own read position, so a pitch change is heard within
// one buffer, and it marks the sound ended when a one-shot clip runs out.
struct Channel {
  // Written by the main thread only while the channel is halted; the mixer's lock (taken by
  // Mix_HaltChannel, Mix_RegisterEffect and Mix_PlayChannel) orders those writes before the
  // audio thread reads them.
  std::shared_ptr<const AudioClip> clip;
  std::unique_ptr<AudioStream> stream;  // a streamed clip's decoder; audio thread only while playing
  double position = 0.0;  // source frames; audio thread only while playing
  std::atomic<float> pitch{1.0f};
  std::atomic<bool> loop{false};
  std::atomic<bool> ended{false};
  // Main thread only.
  bool claimed = false;
  uint32_t generation = 0;  // of the current claim
};

constexpr int kChunkFrames = 1024;    // ~23 ms at 44100 Hz
constexpr int kCarrierFrames = 4096;  // long enough that the carrier rarely wraps mid-buffer

struct Device {
  bool open = false;
  bool sdlAudio = false;
  // Left open and silent by ShutdownForExit; the next Init reuses it or closes it properly.
  bool parked = false;
  AudioSettings opened;  // what the mixer was opened with
  int frequency = 0;
  std::vector<Channel> channels;
  std::vector<uint8_t> carrierData;
  Mix_Chunk* carrier = nullptr;
  // Counts claims over the whole program, so a handle from before a shutdown never matches.
  uint32_t claims = 0;
};

Device& State() {
  static Device device;
  return device;
}

void SDLCALL StreamClip(int, void* stream, int len, void* udata) {
  auto* channel = static_cast<Channel*>(udata);
  std::span<int16_t> out(static_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t));
  if (channel->ended.load(std::memory_order_relaxed) || channel->clip == nullptr) {
    std::fill(out.begin(), out.end(), int16_t{0});
    return;
  }
  const size_t produced =
      channel->stream ? channel->stream->Fill(channel->pitch.load(), channel->loop.load(), out)
                      : ResampleInto(channel->clip->Samples(), AudioClip::kChannels, channel->pitch.load(),
                                     channel->loop.load(), channel->position, out);
  if (produced < out.size() / AudioClip::kChannels) channel->ended.store(true);
}

Channel* Resolve(AudioChannelHandle handle) {
  Device& device = State();
  if (!device.open || handle.index < 0 || handle.index >= static_cast<int>(device.channels.size()))
    return nullptr;
  Channel& channel = device.channels[handle.index];
  return channel.claimed && channel.generation == handle.generation ? &channel : nullptr;
}

void Release(int index) {
  Channel& channel = State().channels[index];
  Mix_HaltChannel(index);
  channel.clip.reset();
  channel.stream.reset();
  channel.claimed = false;
}

bool Finished(int index) {
  const Channel& channel = State().channels[index];
  return channel.ended.load() || Mix_Playing(index) == 0;
}

}  // namespace

bool AudioDevice::Init(const AudioSettings& settings) {
  Device& device = State();
  if (device.open) return true;
  if (device.parked) {
    const AudioSettings& was = device.opened;
    if (was.frequency == settings.frequency && was.driver == settings.driver) {
      device.parked = false;
      return OpenChannels(settings);
    }
    Shutdown();
  }
  if (!settings.driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, settings.driver.c_str(), SDL_HINT_OVERRIDE);
  const bool sdlOk = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!settings.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!sdlOk) {
    Log::ErrorS("audio: no sound device (", SDL_GetError(), "); running silent");
    return false;
  }
  // Decoders load on demand; a missing ogg decoder only fails the clips that need it.
  Mix_Init(MIX_INIT_OGG);
  // No format changes allowed: SDL converts for the hardware, and the channel effect can rely
  // on 16-bit stereo at the asked rate.
  if (Mix_OpenAudioDevice(settings.frequency, AUDIO_S16SYS, AudioClip::kChannels, kChunkFrames, nullptr, 0) !=
      0) {
    Log::ErrorS("audio: cannot open the mixer (", Mix_GetError(), "); running silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device.sdlAudio = true;
  device.opened = settings;
  if (!OpenChannels(settings)) return false;
  Log::InfoS("audio: ", settings.frequency, " Hz stereo, ", settings.mixerChannels, " channels, driver ",
             SDL_GetCurrentAudioDriver());
  return true;
}

bool AudioDevice::OpenChannels(const AudioSettings& settings) {
  Device& device = State();
  device.frequency = settings.frequency;
  device.channels = std::vector<Channel>(static_cast<size_t>(settings.mixerChannels));
  Mix_AllocateChannels(settings.mixerChannels);
  if (device.carrier != nullptr) Mix_FreeChunk(device.carrier);  // a parked device's
  device.carrierData.assign(kCarrierFrames * AudioClip::kChannels * sizeof(int16_t), 0);
  device.carrier =
      Mix_QuickLoad_RAW(device.carrierData.data(), static_cast<Uint32>(device.carrierData.size()));
  device.open = device.carrier != nullptr;
  if (!device.open) {
    Log::ErrorS("audio: cannot make the carrier chunk (", Mix_GetError(), "); running silent");
    Shutdown();
    return false;
  }
  return true;
}

void AudioDevice::ShutdownForExit() {
  Device& device = State();
  if (!device.open) return;
  // Halting under the mixer's lock means no channel effect runs after this returns: the audio
  // thread mixes nothing but silence from here to the end of the process.
  Mix_HaltChannel(-1);
  AudioClips::Clear();
  for (Channel& channel : device.channels) {
    channel.clip.reset();
    channel.stream.reset();
    channel.claimed = false;
  }
  device.open = false;
  device.frequency = 0;
  device.parked = true;
}

void AudioDevice::Shutdown() {
  Device& device = State();
  if (!device.sdlAudio) return;
  device.parked = false;
  Mix_HaltChannel(-1);
  if (device.carrier != nullptr) Mix_FreeChunk(device.carrier);
  device.carrier = nullptr;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  AudioClips::Clear();
  device.channels.clear();
  device.open = false;
  device.sdlAudio = false;
  device.frequency = 0;
}

bool AudioDevice::IsOpen() {
  return State().open;
}

int AudioDevice::Frequency() {
  return State().frequency;
}

int AudioDevice::BusyChannels() {
  Device& device = State();
  if (!device.open) return 0;
  int busy = 0;
  for (int i = 0; i < static_cast<int>(device.channels.size()); ++i)
    if (device.channels[i].claimed && !Finished(i)) ++busy;
  return busy;
}

AudioChannelHandle AudioDevice::Start(std::shared_ptr<const AudioClip> clip, bool loop, float pitch,
                                      int volume) {
  Device& device = State();
  if (!device.open || clip == nullptr) return {};
  int index = -1;
  for (int i = 0; i < static_cast<int>(device.channels.size()) && index < 0; ++i)
    if (!device.channels[i].claimed || Finished(i)) index = i;
  if (index < 0) {
    Log::ErrorS("audio: all ", device.channels.size(), " channels busy; dropped ", clip->Path());
    return {};
  }
  Release(index);
  Channel& channel = device.channels[index];
  if (clip->IsStreamed()) {
    channel.stream = AudioStream::Open(clip->Path(), device.frequency);
    if (!channel.stream) {
      Log::ErrorS("audio: cannot stream ", clip->Path());
      return {};
    }
  }
  channel.clip = std::move(clip);
  channel.position = 0.0;
  channel.pitch.store(pitch);
  channel.loop.store(loop);
  channel.ended.store(false);
  channel.claimed = true;
  channel.generation = ++device.claims;
  Mix_Volume(index, volume);
  Mix_UnregisterAllEffects(index);
  if (Mix_RegisterEffect(index, StreamClip, nullptr, &channel) == 0 ||
      Mix_PlayChannel(index, device.carrier, -1) < 0) {
    Log::ErrorS("audio: cannot play ", channel.clip->Path(), ": ", Mix_GetError());
    Release(index);
    return {};
  }
  return {index, channel.generation};
}

bool AudioDevice::IsActive(AudioChannelHandle handle) {
  if (Resolve(handle) == nullptr) return false;
  if (!Finished(handle.index)) return true;
  Release(handle.index);
  return false;
}

void AudioDevice::Halt(AudioChannelHandle handle) {
  if (Resolve(handle) != nullptr) Release(handle.index);
}

void AudioDevice::SetVolume(AudioChannelHandle handle, int volume) {
  if (Resolve(handle) != nullptr) Mix_Volume(handle.index, volume);
}

void AudioDevice::SetPitch(AudioChannelHandle handle, float pitch) {
  if (Channel* channel = Resolve(handle)) channel->pitch.store(pitch);
}

void AudioDevice::SetLoop(AudioChannelHandle handle, bool loop) {
  if (Channel* channel = Resolve(handle)) channel->loop.store(loop);
}

}  // namespace eng
