/*
 * Plays sound effects on a fixed set of channels and music on one of its own, and keeps volumes
 * and on/off states in the preferences. Awake must make the channels before Start loads the stored
 * settings into them. A channel's loudness is the volume its clip was played with times the shared
 * sound or music volume. Turning sound or music off only mutes, so the volumes survive it.
 */
#include "core/SoundManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

namespace {

constexpr const char* kSoundFolder = "Sound/";

eng::AudioSource* MakeChannel(eng::Node* node) {
  auto* channel = node->AddComponent<eng::AudioSource>();
  // The channel has no clip yet; PlayAudio, PlayAudioAt or PlayMusic starts it later.
  channel->SetPlayOnAwake(false);
  return channel;
}

}  // namespace

void SoundManager::Awake() {
  if (eng::Engine* engine = eng::Engine::Instance()) engine->KeepAcrossScenes(node());
  audioChannels.clear();
  // The count is read here, so changing it later adds no channels.
  for (int i = 0; i < audioChannelCount; ++i) audioChannels.emplace_back(MakeChannel(node()));
  musicChannel = MakeChannel(node());
  // Runs parallel to audioChannels: entry i is the volume that channel i's current clip was played
  // with, before the shared volume.
  channelVolumes_.assign(audioChannels.size(), 1.f);
}

// Rescales clips that are already playing, from their own volumes: one played at 0.5 under a sound
// volume of 0.6 comes out at 0.3.
void SoundManager::ApplyVolumes() {
  for (size_t i = 0; i < audioChannels.size() && i < channelVolumes_.size(); ++i)
    if (audioChannels[i]) audioChannels[i]->SetVolume(channelVolumes_[i] * soundVolume);
  if (musicChannel) musicChannel->SetVolume(musicOwnVolume_ * musicVolume);
}

void SoundManager::SetSoundVolume(float v) {
  // NaN and infinities count as 0 and so mute, rather than reaching the channels.
  v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
  // Zero turns sound off but leaves soundVolume and its stored percent alone, so ResumeSound
  // brings back the last audible level.
  if (v <= 0) {
    if (soundOpen) StopSound();
    return;
  }
  soundVolume = v;
  // Stored as a whole percent: 0.35 is kept as 35 and read back by StoredVolume as 0.35.
  eng::Prefs::SetInt(Key_SoundVolume, static_cast<int>(std::lround(v * 100)));
  ApplyVolumes();
  // Unmuted only after the new volume is applied, so nothing is heard at the old level.
  if (!soundOpen) ResumeSound();
}

// Same rules as SetSoundVolume, for the music channel: zero mutes and keeps the last level,
// anything above zero also turns music back on.
void SoundManager::SetMusicVolume(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
  if (v <= 0) {
    if (musicOpen) StopMusic();
    return;
  }
  musicVolume = v;
  eng::Prefs::SetInt(Key_MusicVolume, static_cast<int>(std::lround(v * 100)));
  ApplyVolumes();
  if (!musicOpen) ResumeMusic();
}

namespace {
// One listener for the whole program; setting another replaces it, and an empty one turns the
// calls off.
SoundManager::PlayListener& Listener() {
  static SoundManager::PlayListener fn;
  return fn;
}
// A missing key gives full volume; values out of range are clamped, so 250 reads as 1 and -5 as 0.
float StoredVolume(const char* key) {
  return std::clamp(eng::Prefs::GetInt(key, 100), 0, 100) / 100.f;
}
}  // namespace

void SoundManager::SetPlayListener(PlayListener fn) { Listener() = std::move(fn); }

void SoundManager::Start() {
  soundVolume = StoredVolume(Key_SoundVolume);
  musicVolume = StoredVolume(Key_MusicVolume);
  // A volume stored as 0 (by an older build or a hand edit) would leave "on" silent.
  if (soundVolume <= 0) soundVolume = 1.f;
  if (musicVolume <= 0) musicVolume = 1.f;
  // Volumes go in before the mute states below, so channels are unmuted at their stored level.
  ApplyVolumes();
  // A stored value other than the two known ones leaves the channels as they are.
  const int sound = eng::Prefs::GetInt(Key_Sound, SOUND_OPEN);
  if (sound == SOUND_OPEN) {
    ResumeSound();
  } else if (sound == SOUND_MUTE) {
    StopSound();
  }
  const int music = eng::Prefs::GetInt(Key_Music, SOUND_OPEN);
  if (music == SOUND_OPEN) {
    ResumeMusic();
  } else if (music == SOUND_MUTE) {
    StopMusic();
  }
}

// The first idle channel in list order, or null when all are busy. Muted channels that are still
// playing count as busy.
eng::AudioSource* SoundManager::FindAudioChannel() {
  for (auto& channel : audioChannels)
    if (channel && !channel->IsPlaying()) return channel.Get();
  return nullptr;
}

void SoundManager::AssignClip(eng::AudioSource& channel, const std::string& path) {
  const std::string name = kSoundFolder + path;
  // Checked here so a missing sound stays silent without a message.
  if (eng::Resources::Find(name, {".ogg", ".wav"})) {
    channel.SetClip(name);
  } else {
    // Otherwise the channel would keep the clip of an earlier sound and play that instead.
    channel.ClearClip();
  }
}

// The sound state alone decides for both: with sound on and music off, both end up off; with sound
// off and music on, both end up on.
void SoundManager::SwitchSoundAndMusic() {
  if (soundOpen) {
    StopSound();
    StopMusic();
  } else {
    ResumeMusic();
    ResumeSound();
  }
}

int SoundManager::PlayCount(const std::string& path) const {
  auto it = playCounts_.find(path);
  return it == playCounts_.end() ? 0 : it->second;
}

eng::AudioSource* SoundManager::PlayAudio(const std::string& path, bool loop, float vol) {
  return Play(path, loop, vol, nullptr);
}

eng::AudioSource* SoundManager::PlayAudioAt(const std::string& path, const eng::Vec3& where) {
  return Play(path, false, 1.f, &where);
}

eng::AudioSource* SoundManager::Play(const std::string& path, bool loop, float vol, const eng::Vec3* where) {
  // Counting and the listener come before the channel search, so a request is noted even when no
  // channel is free or its file is missing.
  ++playCounts_[path];
  // The position, null for PlayAudio, goes to the listener only; the channel's loudness does not
  // depend on it.
  if (const PlayListener& fn = Listener()) fn(path, where);
  eng::AudioSource* channel = FindAudioChannel();
  if (!channel) {
    eng::Log::Error("null == audio source");
    return nullptr;
  }
  AssignClip(*channel, path);
  channel->SetLoop(loop);
  // Remembered so that a later ApplyVolumes scales this clip by its own volume, not the previous
  // clip's.
  for (size_t i = 0; i < audioChannels.size(); ++i)
    if (audioChannels[i].Get() == channel) channelVolumes_[i] = vol;
  channel->SetVolume(vol * soundVolume);
  channel->Play();
  return channel;
}

// Replaces whatever the music channel held. It does not unmute, so music started while off stays
// silent until ResumeMusic.
void SoundManager::PlayMusic(const std::string& path, bool loop, float vol) {
  if (!musicChannel) return;
  AssignClip(*musicChannel, path);
  musicChannel->SetLoop(loop);
  musicOwnVolume_ = vol;
  musicChannel->SetVolume(vol * musicVolume);
  musicChannel->Play();
}

// Mutes instead of stopping, so running clips go on unheard and looped ones are audible again
// after ResumeSound.
void SoundManager::StopSound() {
  for (auto& channel : audioChannels)
    if (channel) channel->SetMute(true);
  soundOpen = false;
  eng::Prefs::SetInt(Key_Sound, SOUND_MUTE);
}

void SoundManager::ResumeSound() {
  for (auto& channel : audioChannels)
    if (channel) channel->SetMute(false);
  eng::Prefs::SetInt(Key_Sound, SOUND_OPEN);
  soundOpen = true;
}

void SoundManager::StopMusic() {
  if (musicChannel) musicChannel->SetMute(true);
  musicOpen = false;
  eng::Prefs::SetInt(Key_Music, SOUND_MUTE);
}

void SoundManager::ResumeMusic() {
  if (musicChannel) musicChannel->SetMute(false);
  musicOpen = true;
  eng::Prefs::SetInt(Key_Music, SOUND_OPEN);
}

// Slows only the sounds playing at this moment; idle channels and the music keep their pitch.
void SoundManager::ChangePitch() {
  for (auto& channel : audioChannels)
    if (channel && channel->IsPlaying()) channel->SetPitch(kSlowPitch);
}

// Resets idle channels too, because a slowed sound may have ended since and Play sets no pitch
// itself.
void SoundManager::ResumePitch() {
  for (auto& channel : audioChannels)
    if (channel) channel->SetPitch(1.f);
}

void SoundManager::ClearAllAudioClip() {
  for (auto& channel : audioChannels)
    if (channel) channel->ClearClip();
}

void SoundManager::ClearMusicAudioClip() {
  if (musicChannel) musicChannel->ClearClip();
}

void RegisterSoundComponents(eng::TypeRegistry& registry) {
  registry.RegisterEnum<ESound>();
  registry.Register<SoundManager>("SoundManager");
}

// The channels are made in code at creation; data sets only how many.
void SoundManager::Bind(eng::TypeBuilder<SoundManager>& b) {
  // The volumes are exposed through ShownSoundVolume and ShownMusicVolume, because the raw members
  // still hold the last audible level while muted.
  b.Field("audioChannelCount", &SoundManager::audioChannelCount)
      .Property("soundOpen", &SoundManager::soundOpen)
      .Property("musicOpen", &SoundManager::musicOpen)
      .Property("soundVolume", &SoundManager::ShownSoundVolume)
      .Property("musicVolume", &SoundManager::ShownMusicVolume)
      .Op("SetSoundVolume", &SoundManager::SetSoundVolume)
      .Op("SetMusicVolume", &SoundManager::SetMusicVolume)
      .Op("StopSound", &SoundManager::StopSound)
      .Op("ResumeSound", &SoundManager::ResumeSound)
      .Op("StopMusic", &SoundManager::StopMusic)
      .Op("ResumeMusic", &SoundManager::ResumeMusic)
      .Op("ChangePitch", &SoundManager::ChangePitch)
      .Op("ResumePitch", &SoundManager::ResumePitch)
      .Op("ClearAllAudioClip", &SoundManager::ClearAllAudioClip)
      .Op("ClearMusicAudioClip", &SoundManager::ClearMusicAudioClip);
}
