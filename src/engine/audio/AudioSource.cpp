/*
 * Resolves a sound name to a cached clip and drives one voice with it. The bound fields hold the
 * wanted settings and the voice the ones in force; values loaded straight into the fields reach
 * the voice through Sync, which Play runs before starting. Enabling may start the sound, while
 * disabling and destroying stop it.
 */
#include "engine/audio/AudioSource.hpp"

#include <unordered_set>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

// Sound names come from data, and a missing one would otherwise be reported on every play.
bool FirstMissReport(const std::string& name) {
  static std::unordered_set<std::string> reported;
  return reported.insert(name).second;
}

std::shared_ptr<const AudioClip> LoadClip(const std::string& name) {
  const auto rel = Resources::Find(name, {".ogg", ".wav"});
  if (!rel) {
    if (FirstMissReport(name)) Log::ErrorS("audio: no sound file for '", name, "' (.ogg or .wav)");
    return nullptr;
  }
  const auto full = Resources::FullPath(*rel);
  return full ? AudioClips::Get(full->string()) : nullptr;
}

}  // namespace

void AudioSource::SetClip(const std::string& name) {
  clip = name;
  // Recorded even when loading gave null, so Sync recognises a failed load by the voice having no
  // clip.
  m_LoadedName = name;
  m_Voice.SetClip(name.empty() ? nullptr : LoadClip(name));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
  // Both names are emptied together: clearing just one would look like a changed name to Sync, and
  // the next Play would replace this clip.
  clip.clear();
  m_LoadedName.clear();
  m_Voice.SetClip(std::move(c));
}

void AudioSource::ClearClip() {
  SetClip(std::shared_ptr<const AudioClip>());
}

void AudioSource::SetLoop(bool on) {
  loop = on;
  m_Voice.SetLoop(on);
}

void AudioSource::SetVolume(float v) {
  m_Voice.SetVolume(v);
  // Reads the clamped value back, so SetVolume(1.5f) leaves the field at 1.
  volume = m_Voice.Volume();
}

void AudioSource::SetMute(bool on) {
  mute = on;
  m_Voice.SetMute(on);
}

void AudioSource::SetPitch(float p) {
  m_Voice.SetPitch(p);
  pitch = m_Voice.Pitch();
}

void AudioSource::Sync() {
  // A named clip that did not load (device still closed, say) is looked up again.
  if (clip != m_LoadedName || (!clip.empty() && !m_Voice.Clip())) SetClip(std::string(clip));
  // Loaded fields may be out of range: a volume of 3 stays in the field, but the voice clamps it
  // and Volume() reports 1.
  m_Voice.SetLoop(loop);
  m_Voice.SetVolume(volume);
  m_Voice.SetMute(mute);
  m_Voice.SetPitch(pitch);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::InfoS("audio: cannot play a disabled audio source (clip '", clip, "')");
    return;
  }
  Sync();
  m_Voice.Play();
}

void AudioSource::Stop() {
  m_Voice.Stop();
}

void AudioSource::OnEnable() {
  // A clip set as an object has no name, so the voice is asked as well.
  if (playOnAwake && (!clip.empty() || m_Voice.Clip())) Play();
}

void AudioSource::OnDisable() {
  m_Voice.Stop();
}

void AudioSource::OnDestroy() {
  m_Voice.Stop();
}

void RegisterAudioComponents(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

// SetClip is overloaded, so the cast is needed to pick the version taking a name.
void AudioSource::Bind(TypeBuilder<AudioSource>& b) {
  b.Field("clip", &AudioSource::clip, SoundPath)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("pitch", &AudioSource::pitch)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("SetMute", &AudioSource::SetMute)
      .Op("SetClip", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::SetClip));
}

}  // namespace eng
