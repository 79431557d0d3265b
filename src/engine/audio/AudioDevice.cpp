#include "engine/audio/AudioDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

constexpr int kBufferFrames = 1024;  // ~23 ms at 44100 Hz: one callback's worth

struct Device {
  bool open = false;
  SDL_AudioDeviceID id = 0;  // nonzero while SDL's device exists, open or parked
  // Left running and silent by ShutdownForExit; the next Init reuses it or closes it properly.
  bool parked = false;
  AudioSettings opened;  // what the device was opened with
  // The output went away: `open` stays true and the mixer is pulled by Update instead.
  bool lost = false;
  bool held = false;  // SetOutputHeld: the output is closed until let go
  double sinceRetry = 0;      // seconds since the last try to open an output again
  double mixDebt = 0;         // output frames owed to the mixer, fractions carried over
  std::vector<int16_t> sink;  // where a lost output's samples go
  int masterVolume = Mixer::kMaxVolume;
  // Created before the device and freed after it closes: the callback reads it until then.
  std::unique_ptr<Mixer> mixer;
};

// Never destroyed: a parked device's thread still calls the callback while the process exits.
Device& State() {
  static Device& device = *new Device;
  return device;
}

void SDLCALL FillOutput(void* userdata, Uint8* stream, int len) {
  static_cast<Mixer*>(userdata)->Mix(
      std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t)));
}

Mixer* Playing() {
  Device& device = State();
  return device.open ? device.mixer.get() : nullptr;
}

SDL_AudioDeviceID OpenOutput(const AudioSettings& settings, Mixer* mixer) {
  // No format changes allowed: SDL converts for the hardware, and the mixer can rely on
  // 16-bit stereo at the asked rate.
  SDL_AudioSpec want{};
  want.freq = settings.frequency;
  want.format = AUDIO_S16SYS;
  want.channels = Mixer::kChannels;
  want.samples = kBufferFrames;
  want.callback = FillOutput;
  want.userdata = mixer;
  SDL_AudioSpec have{};
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

bool TryReopen() {
  Device& device = State();
  device.sinceRetry = 0;
  const SDL_AudioDeviceID id = OpenOutput(device.opened, device.mixer.get());
  if (id == 0) return false;
  device.id = id;
  device.mixDebt = 0;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

}  // namespace

bool AudioDevice::HandleEvent(const SDL_Event& event) {
  Device& device = State();
  if (event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture && device.open && !device.lost &&
      device.id != 0 && event.adevice.which == device.id) {
    // The device is dead already: closing it only ends SDL's thread for it, after which the
    // mixer is ours to pull.
    SDL_CloseAudioDevice(device.id);
    device.id = 0;
    device.lost = true;
    device.sinceRetry = 0;
    Log::Info("audio: the sound device went away; the game plays on without sound until one is back");
    return true;
  }
  if (event.type == SDL_AUDIODEVICEADDED && !event.adevice.iscapture && device.open && device.lost) {
    // A held output opens again when it is let go.
    if (device.held || TryReopen()) {
      device.lost = false;
      Log::Info("audio: a sound device is there again; sound is back");
    }
    return true;
  }
  return false;
}

void AudioDevice::Update(double seconds) {
  Device& device = State();
  if (!device.open || !device.lost || device.held || !(seconds > 0)) return;
  // A long stall (the window dragged, a debugger) is not worth mixing through: a quarter second
  // at most, as the frame loop does.
  seconds = std::min(seconds, 0.25);
  device.mixDebt += seconds * device.mixer->Frequency();
  const auto frames = static_cast<size_t>(std::floor(device.mixDebt));
  device.mixDebt -= static_cast<double>(frames);
  device.sink.resize(frames * Mixer::kChannels);
  if (frames > 0) device.mixer->Mix(std::span<int16_t>(device.sink));
  device.sinceRetry += seconds;
  if (device.sinceRetry >= kRetrySeconds && TryReopen()) {
    device.lost = false;
    Log::Info("audio: a sound device is there again; sound is back");
  }
}

bool AudioDevice::FeedDeviceEvent(bool removed) {
  SDL_Event event{};
  event.type = removed ? SDL_AUDIODEVICEREMOVED : SDL_AUDIODEVICEADDED;
  event.adevice.which = removed ? State().id : 0;  // removed names the device, added an index
  event.adevice.iscapture = 0;
  return HandleEvent(event);
}

void AudioDevice::SetOutputHeld(bool held) {
  Device& device = State();
  if (held == device.held) return;
  device.held = held;
  if (!device.open || device.lost) return;
  if (held) {
    // Closed rather than paused: a paused SDL device still runs its thread, feeding silence.
    // The mixer is not pulled meanwhile, so every sound waits where it was.
    SDL_CloseAudioDevice(device.id);
    device.id = 0;
  } else if (!TryReopen()) {
    device.lost = true;  // gone while held: retried as any lost output
    Log::Info("audio: no sound device to come back to; the game plays on without sound until one is back");
  }
}

bool AudioDevice::IsLost() {
  return State().open && State().lost;
}

uint32_t AudioDevice::OutputId() {
  return State().id;
}

bool AudioDevice::Init(const AudioSettings& settings) {
  Device& device = State();
  if (device.open) return true;
  if (device.parked) {
    const AudioSettings& was = device.opened;
    if (was.frequency == settings.frequency && was.driver == settings.driver) {
      device.parked = false;
      device.mixer->Reset(settings.mixerChannels);
      device.opened.mixerChannels = settings.mixerChannels;
      device.open = true;
      return true;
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
  auto mixer = std::make_unique<Mixer>(settings.mixerChannels, settings.frequency);
  mixer->SetMasterVolume(device.masterVolume);
  const SDL_AudioDeviceID id = OpenOutput(settings, mixer.get());
  if (id == 0) {
    Log::ErrorS("audio: cannot open the sound device (", SDL_GetError(), "); running silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device.id = id;
  device.mixer = std::move(mixer);
  device.opened = settings;
  device.open = true;
  SDL_PauseAudioDevice(id, 0);
  Log::InfoS("audio: ", settings.frequency, " Hz stereo, ", settings.mixerChannels, " channels, driver ",
             SDL_GetCurrentAudioDriver());
  return true;
}

void AudioDevice::ShutdownForExit() {
  Device& device = State();
  if (!device.open) return;
  // No SDL device to leave running (held or lost): nothing to wait for, so close it all now.
  if (device.id == 0) {
    Shutdown();
    return;
  }
  // From the next buffer on the callback mixes nothing but silence, to the end of the process.
  device.mixer->HaltAll();
  AudioClips::Clear();
  device.open = false;
  device.parked = true;
}

void AudioDevice::Shutdown() {
  Device& device = State();
  if (device.id == 0 && !device.open && !device.parked) return;
  device.parked = false;
  device.open = false;
  device.lost = false;
  device.held = false;
  if (device.id != 0) SDL_CloseAudioDevice(device.id);  // the callback has run for the last time when this returns
  device.id = 0;
  device.mixer.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  AudioClips::Clear();
}

bool AudioDevice::IsOpen() {
  return State().open;
}

int AudioDevice::Frequency() {
  const Mixer* mixer = Playing();
  return mixer != nullptr ? mixer->Frequency() : 0;
}

int AudioDevice::BusyChannels() {
  const Mixer* mixer = Playing();
  return mixer != nullptr ? mixer->BusyChannels() : 0;
}

AudioChannelHandle AudioDevice::Start(std::shared_ptr<const AudioClip> clip, bool loop, float pitch,
                                      int volume) {
  Mixer* mixer = Playing();
  return mixer != nullptr ? mixer->Start(std::move(clip), loop, pitch, volume) : AudioChannelHandle{};
}

bool AudioDevice::IsActive(AudioChannelHandle handle) {
  Mixer* mixer = Playing();
  return mixer != nullptr && mixer->IsActive(handle);
}

void AudioDevice::Halt(AudioChannelHandle handle) {
  if (Mixer* mixer = Playing()) mixer->Halt(handle);
}

void AudioDevice::SetVolume(AudioChannelHandle handle, int volume) {
  if (Mixer* mixer = Playing()) mixer->SetVolume(handle, volume);
}

void AudioDevice::SetPitch(AudioChannelHandle handle, float pitch) {
  if (Mixer* mixer = Playing()) mixer->SetPitch(handle, pitch);
}

void AudioDevice::SetLoop(AudioChannelHandle handle, bool loop) {
  if (Mixer* mixer = Playing()) mixer->SetLoop(handle, loop);
}

void AudioDevice::SetMasterVolume(int volume) {
  Device& device = State();
  device.masterVolume = std::clamp(volume, 0, Mixer::kMaxVolume);
  if (device.mixer) device.mixer->SetMasterVolume(device.masterVolume);
}

int AudioDevice::ChannelVolume(int index) {
  const Mixer* mixer = Playing();
  return mixer != nullptr ? mixer->ChannelVolume(index) : -1;
}

}  // namespace eng
