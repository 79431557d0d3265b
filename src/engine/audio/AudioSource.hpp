#pragma once
// A sound slot on a node: the component form of AudioVoice. The clip is named like a resource
// without extension ("Sound/Jump" finds Sound/Jump.ogg or Sound/Jump.wav); loop, volume, mute
// and pitch apply at once to a sound that is playing. The sound stops when the component is
// disabled, its node deactivated or destroyed.
#include <memory>
#include <string>

#include "engine/audio/AudioVoice.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class AudioClip;
class TypeRegistry;

class AudioSource : public Component {
 public:
  static void Bind(TypeBuilder<AudioSource>& b);

  // Finds and loads the clip by resource name. An unknown name leaves no clip (logged once
  // per name); the source then plays nothing. With the device not yet open the name is kept
  // and the clip is loaded at the next Play.
  void SetClip(const std::string& name);
  void SetClip(std::shared_ptr<const AudioClip> clip);
  void ClearClip();
  const std::string& ClipName() const { return clip; }
  const std::shared_ptr<const AudioClip>& Clip() const { return m_Voice.Clip(); }

  void SetLoop(bool on);
  bool Loop() const { return loop; }
  void SetVolume(float v);  // 0..1
  float Volume() const { return m_Voice.Volume(); }
  void SetMute(bool on);
  bool Mute() const { return mute; }
  void SetPitch(float p);  // AudioVoice::kMinPitch..kMaxPitch
  float Pitch() const { return m_Voice.Pitch(); }
  void SetPlayOnAwake(bool on) { playOnAwake = on; }

  // Restarts the clip from its beginning. Nothing happens while the component is not active
  // and enabled, with no clip, or with no free channel.
  void Play();
  void Stop();
  bool IsPlaying() const { return m_Voice.IsPlaying(); }
  // The mixer channel in use, or -1.
  int Channel() const { return m_Voice.Channel(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Brings the voice up to the data-bound fields, which the loader writes directly.
  void Sync();

  // Data-bound fields.
  std::string clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  float pitch = 1.0f;
  bool playOnAwake = true;

  std::string m_LoadedName;  // the name m_Voice's clip was resolved from
  AudioVoice m_Voice;
};

void RegisterAudioComponents(TypeRegistry& registry);

}  // namespace eng
