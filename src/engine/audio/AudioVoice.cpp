/*
 * Keeps a clip with its settings and passes changes on to the channel it holds. The settings
 * outlast any one sound, so Play starts each new one with the stored values.
 */
#include "engine/audio/AudioVoice.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioClip.hpp"

namespace eng {

AudioVoice::~AudioVoice() {
  Stop();
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  Stop();
  m_Clip = std::move(clip);
}

void AudioVoice::SetLoop(bool loop) {
  m_Loop = loop;
  AudioDevice::SetLoop(m_Channel, loop);
}

void AudioVoice::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  AudioDevice::SetVolume(m_Channel, MixerVolume());
}

void AudioVoice::SetMute(bool mute) {
  m_Mute = mute;
  AudioDevice::SetVolume(m_Channel, MixerVolume());
}

void AudioVoice::SetPitch(float pitch) {
  m_Pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  AudioDevice::SetPitch(m_Channel, m_Pitch);
}

void AudioVoice::Play() {
  // Overwriting m_Channel without halting first would lose the only handle to a sound still
  // playing.
  Stop();
  m_Channel = AudioDevice::Start(m_Clip, m_Loop, m_Pitch, MixerVolume());
}

void AudioVoice::Stop() {
  AudioDevice::Halt(m_Channel);
  m_Channel = {};
}

bool AudioVoice::IsPlaying() const {
  return AudioDevice::IsActive(m_Channel);
}

int AudioVoice::Channel() const {
  return IsPlaying() ? m_Channel.index : -1;
}

int AudioVoice::MixerVolume() const {
  // Volume 0.5 becomes 64 of 128; muting leaves m_Volume untouched, so unmuting restores it.
  return m_Mute ? 0 : static_cast<int>(std::lround(m_Volume * Mixer::kMaxVolume));
}

}  // namespace eng
