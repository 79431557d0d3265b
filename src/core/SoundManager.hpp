#pragma once
// Plays the one music track and the short sound effects on a fixed set of channels that live on
// the manager's own node, which survives scene changes. Sounds are named by their path below
// "Sound/". The effects and music switches are remembered in the preference store.
//
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ESound.hpp"
#include "core/Singleton.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class AudioSource;
class TypeRegistry;
}  // namespace eng

class SoundManager : public Singleton<SoundManager> {
 public:
  static void Bind(eng::TypeBuilder<SoundManager>& b);

  // Values stored under the two preference keys.
  static constexpr int SOUND_OPEN = 1;
  static constexpr int SOUND_MUTE = 2;
  static constexpr const char* Key_Sound = "SoundVexo";
  static constexpr const char* Key_Music = "MusicKey";
  static constexpr float kSlowPitch = 0.7f;
  // The volume sliders, in percent (0..100, default 100). A slider at zero is the switch off:
  // the stored volume keeps its last audible value, so switching on again brings it back.
  static constexpr const char* Key_SoundVolume = "SoundVolume";
  static constexpr const char* Key_MusicVolume = "MusicVolume";

  int audioChannelCount = 10;  // effect channels made at creation
  std::vector<eng::Handle<eng::AudioSource>> audioChannels;
  eng::Handle<eng::AudioSource> musicChannel;
  bool soundOpen = true;
  bool musicOpen = true;
  float soundVolume = 1.f;  // 0..1, multiplies every effect's own volume
  float musicVolume = 1.f;

  bool SoundOpen() const { return soundOpen; }
  bool MusicOpen() const { return musicOpen; }

  // Plays an effect on the first idle channel and returns it; with every channel busy the
  // sound is dropped (logged) and null comes back. An unknown name occupies nothing audible.
  eng::AudioSource* PlayAudio(const std::string& path, bool loop = false, float vol = 1.f);
  // Effects asked for by name since start, dropped ones included; lets checks hear the game.
  int PlayCount(const std::string& path) const;
  // The screens' one switch for both: off stops effects then music, on resumes music then effects.
  void SwitchSoundAndMusic();
  eng::AudioSource* PlayAudio(ESound sound, bool loop = false, float vol = 1.f) {
    return PlayAudio(ESoundName(sound), loop, vol);
  }
  // Replaces whatever the music channel plays.
  void PlayMusic(const std::string& path, bool loop = true, float vol = 1.f);
  void PlayMusic(ESound sound, bool loop = true, float vol = 1.f) { PlayMusic(ESoundName(sound), loop, vol); }

  // The sliders: 0 switches off (StopSound / StopMusic), above 0 sets the volume and switches on.
  // Stored at once; playing sounds follow.
  void SetSoundVolume(float v);
  void SetMusicVolume(float v);
  // What a slider shows: 0 while switched off, else the volume.
  float ShownSoundVolume() const { return soundOpen ? soundVolume : 0.f; }
  float ShownMusicVolume() const { return musicOpen ? musicVolume : 0.f; }

  // Told of every effect asked for, with where its source stands when the caller names one
  // (sound cues caption the sounds that carry a clue). One listener; empty removes it.
  using PlayListener = std::function<void(const std::string& path, const eng::Vec3* where)>;
  static void SetPlayListener(PlayListener fn);
  eng::AudioSource* PlayAudioAt(const std::string& path, const eng::Vec3& where);

  void StopSound();
  void ResumeSound();
  void StopMusic();
  void ResumeMusic();
  // Slows the effects playing now; a channel slowed keeps its pitch for later sounds until
  // ResumePitch. The music is never re-pitched.
  void ChangePitch();
  void ResumePitch();
  void ClearAllAudioClip();
  void ClearMusicAudioClip();

  void Awake() override;
  void Start() override;

 private:
  std::map<std::string, int> playCounts_;
  std::vector<float> channelVolumes_;  // each effect channel's own volume, before soundVolume
  float musicOwnVolume_ = 1.f;
  eng::AudioSource* Play(const std::string& path, bool loop, float vol, const eng::Vec3* where);
  void ApplyVolumes();
  eng::AudioSource* FindAudioChannel();
  // Loads "Sound/" + path onto `channel`; an unknown path leaves it without a clip, silently.
  static void AssignClip(eng::AudioSource& channel, const std::string& path);
};

void RegisterSoundComponents(eng::TypeRegistry& registry);
