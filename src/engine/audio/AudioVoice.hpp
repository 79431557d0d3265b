#pragma once
// One playable sound slot: a clip with loop, volume, mute and pitch. It borrows a mixer channel
// from the device while it plays and gives it back when stopped or when its sound ends.
#include <memory>

#include "engine/audio/AudioDevice.hpp"

namespace eng {

class AudioClip;

class AudioVoice {
 public:
  static constexpr float kMinPitch = 0.5f;
  static constexpr float kMaxPitch = 2.0f;

  AudioVoice() = default;
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Stops whatever was playing; null unassigns the clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }

  // Loop, volume, mute and pitch apply at once to a sound that is playing.
  void SetLoop(bool loop);
  bool Loop() const { return m_Loop; }
  void SetVolume(float volume);  // clamped to 0..1
  float Volume() const { return m_Volume; }
  // A muted voice keeps playing at volume 0, so unmuting resumes where the sound has got to.
  void SetMute(bool mute);
  bool Mute() const { return m_Mute; }
  void SetPitch(float pitch);  // clamped to kMinPitch..kMaxPitch; speed and length change with it
  float Pitch() const { return m_Pitch; }

  // Starts the clip from its beginning, restarting it if it was playing. Nothing happens with
  // no clip, a silent device, or no free channel (the device logs that).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // The mixer channel in use, or -1.
  int Channel() const;

 private:
  int MixerVolume() const;

  std::shared_ptr<const AudioClip> m_Clip;
  bool m_Loop = false;
  float m_Volume = 1.0f;
  bool m_Mute = false;
  float m_Pitch = 1.0f;
  AudioChannelHandle m_Channel;
};

}  // namespace eng
