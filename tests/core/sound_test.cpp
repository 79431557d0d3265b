/*
 * Runs the game's sound manager against real WAV files, a stored preferences file and an engine
 * whose audio uses the dummy driver. The fixture hands each test a started manager; the test plays
 * effects and music through it, then reads the channels, the preferences and the recent log. Ten
 * effect channels form a pool searched from the front, and music has a channel of its own.
 * Starting the engine again inside a test stands for a new run of the game, with the preferences
 * carried over.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>

#include "core/SoundManager.hpp"
#include "engine/audio/detail/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/data/Resources.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "support/AudioFixtures.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

// A tone long enough to outlast a test's few frames.
void WriteTone(const fs::path& path, double seconds) {
  testsupport::WriteToneWav(path, 22050, seconds, 330.0, 8000.0);
}


class SoundManagerTest : public ::testing::Test {
 protected:
  // The data directory, the clip cache and the preferences are process-wide, so they are pointed
  // at this test's own folder or emptied before the engine starts.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sheepish-sound-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::create_directories(dir_ / "data" / "Sound");
    WriteTone(dir_ / "data" / "Sound" / "Jump.wav", 5.0);
    WriteTone(dir_ / "data" / "Sound" / "BGM.wav", 5.0);
    dataDir_.Set(dir_ / "data");
    eng::AudioClips::Clear();
    Prefs::Open((dir_ / "prefs").string());
    Prefs::DeleteAll();
    eng::Log::ClearRecent();
    StartEngine();
  }
  void TearDown() override {
    // The engine goes before the cache, so no source is left holding a clip when the clips are
    // dropped.
    engine_.reset();
    eng::AudioClips::Clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A fresh run: new engine, new manager, the preferences as stored.
  void StartEngine() {
    // Destroyed first so that two engines never exist side by side; plain assignment would build
    // the new one while the old still lived.
    engine_.reset();
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddSystem<eng::AudioSystem>(eng::AudioSettings{.driver = "dummy"});
    ASSERT_TRUE(eng::AudioDevice::IsOpen());
    // The stored pointer refers to a manager that died with the previous engine; clearing it makes
    // Instance() build a new one in this engine.
    SoundManager::SetInstance(nullptr);
    manager_ = SoundManager::Instance();
    engine_->Frame(1.0 / 30);  // Start reads the stored switches
  }

  fs::path dir_;
  testsupport::ScopedDataDir dataDir_;
  std::unique_ptr<eng::Engine> engine_;
  // Owned by the engine's scene, not by the fixture. StartEngine replaces it, and channel pointers
  // taken earlier then dangle.
  SoundManager* manager_ = nullptr;
};

TEST_F(SoundManagerTest, ChannelsAreMadeAtCreationOnAPersistentNode) {
  EXPECT_EQ(manager_->audioChannels.size(), 10u);
  ASSERT_TRUE(manager_->musicChannel);
  EXPECT_EQ(manager_->musicChannel->node(), manager_->node());
  EXPECT_EQ(manager_->node()->Parent(), engine_->PersistentRoot());
  for (auto& c : manager_->audioChannels) EXPECT_NE(c.Get(), manager_->musicChannel.Get());
}

TEST_F(SoundManagerTest, EleventhEffectOfAFrameIsDroppedAndLogged) {
  std::vector<eng::AudioSource*> used;
  // No frame runs in between and each tone lasts 5 seconds, so all ten channels are still busy at
  // the eleventh request.
  for (int i = 0; i < 10; ++i) used.push_back(manager_->PlayAudio(ESound::Jump));
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(used[i], manager_->audioChannels[i].Get()) << "channels are taken in creation order";
    EXPECT_TRUE(used[i]->IsPlaying());
    EXPECT_EQ(used[i]->ClipName(), "Sound/Jump");
  }
  EXPECT_FALSE(eng::Log::Contains("null == audio source"));

  EXPECT_EQ(manager_->PlayAudio(ESound::Jump), nullptr);
  EXPECT_TRUE(eng::Log::Contains("null == audio source"));
  for (auto* c : used) EXPECT_TRUE(c->IsPlaying()) << "nothing is interrupted";
  EXPECT_FALSE(manager_->musicChannel->IsPlaying()) << "the music channel is never borrowed";

  used[3]->Stop();
  EXPECT_EQ(manager_->PlayAudio("Jump"), used[3]) << "the first idle channel is reused";
}

// The caller gets a real channel rather than null, but without a clip it does not start playing.
// The search therefore finds it idle at once and hands out channel 0 a second time.
TEST_F(SoundManagerTest, MissingSoundTakesAChannelSilentlyWithoutAMessage) {
  eng::AudioSource* c = manager_->PlayAudio("NoSuchSound");
  ASSERT_EQ(c, manager_->audioChannels[0].Get());
  EXPECT_FALSE(c->IsPlaying());
  EXPECT_EQ(c->Clip(), nullptr);
  EXPECT_FALSE(eng::Log::Contains("NoSuchSound"));
  EXPECT_EQ(manager_->PlayAudio(ESound::Jump), c) << "a channel with nothing to play is free again";
}

TEST_F(SoundManagerTest, SwitchesMuteTheirChannelsAndAreStored) {
  eng::AudioSource* effect = manager_->PlayAudio(ESound::Jump);
  manager_->PlayMusic(ESound::BGM);
  ASSERT_TRUE(manager_->musicChannel->IsPlaying());
  EXPECT_TRUE(manager_->musicChannel->Loop());

  manager_->StopSound();
  EXPECT_FALSE(manager_->SoundOpen());
  EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Sound), SoundManager::SOUND_MUTE);
  for (auto& c : manager_->audioChannels) EXPECT_TRUE(c->Mute());
  EXPECT_FALSE(manager_->musicChannel->Mute()) << "the effects switch leaves the music alone";

  // Channel 0 still plays its muted tone, so this one lands on channel 1. It starts muted because
  // the switch marks the channel, not the sound.
  eng::AudioSource* muted = manager_->PlayAudio(ESound::Jump);
  ASSERT_EQ(muted, manager_->audioChannels[1].Get()) << "a muted sound still occupies a channel";
  EXPECT_TRUE(muted->IsPlaying());
  EXPECT_TRUE(muted->Mute());

  manager_->StopMusic();
  EXPECT_FALSE(manager_->MusicOpen());
  EXPECT_TRUE(manager_->musicChannel->Mute());
  EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Music), SoundManager::SOUND_MUTE);

  StartEngine();
  EXPECT_FALSE(manager_->SoundOpen()) << "both switches come back at the next start";
  EXPECT_FALSE(manager_->MusicOpen());
  EXPECT_TRUE(manager_->audioChannels[0]->Mute());
  EXPECT_TRUE(manager_->musicChannel->Mute());

  // Started while the switch is off, so the unmuting below has to reach a sound already under way.
  effect = manager_->PlayAudio(ESound::Jump);
  manager_->ResumeMusic();
  manager_->ResumeSound();
  EXPECT_TRUE(manager_->SoundOpen());
  EXPECT_TRUE(manager_->MusicOpen());
  EXPECT_FALSE(effect->Mute()) << "a sound still playing is unmuted too";
  EXPECT_FALSE(manager_->musicChannel->Mute());
  EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Sound), SoundManager::SOUND_OPEN);
  EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Music), SoundManager::SOUND_OPEN);
}

// Each row gives the stored numbers, then the expected switches. Of the numbers tried, just 2
// mutes; an absent value, 1 and unknown ones such as 0 or -1 leave the sound on. In the last row 2
// mutes the effects, while music stays on and its 7 is still stored afterwards.
TEST_F(SoundManagerTest, StoredValuesOtherThanOnAndMutedLeaveTheSoundOn) {
  struct Case {
    std::optional<int> sound, music;
    bool soundOpen, musicOpen;
  } cases[] = {
      {std::nullopt, std::nullopt, true, true},
      {1, 1, true, true},
      {2, 1, false, true},
      {1, 2, true, false},
      {0, 3, true, true},
      {-1, 2, true, false},
      {2, 7, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound.value_or(-99) << ", music "
                                    << c.music.value_or(-99));
    // The row before left its values behind, so they are wiped first. The new ones must be written
    // before StartEngine, whose first frame reads them.
    Prefs::DeleteAll();
    if (c.sound) Prefs::SetInt(SoundManager::Key_Sound, *c.sound);
    if (c.music) Prefs::SetInt(SoundManager::Key_Music, *c.music);
    StartEngine();
    EXPECT_EQ(manager_->SoundOpen(), c.soundOpen);
    EXPECT_EQ(manager_->MusicOpen(), c.musicOpen);
    for (auto& ch : manager_->audioChannels) EXPECT_EQ(ch->Mute(), !c.soundOpen);
    EXPECT_EQ(manager_->musicChannel->Mute(), !c.musicOpen);
    // A known or absent value is written back as the switch; an unknown one stays as it was.
    EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Sound), c.sound.value_or(SoundManager::SOUND_OPEN));
    EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Music), c.music.value_or(SoundManager::SOUND_OPEN));
  }
}

TEST_F(SoundManagerTest, PitchSlowsOnlyPlayingEffectsAndStaysUntilReset) {
  eng::AudioSource* a = manager_->PlayAudio(ESound::Jump);
  eng::AudioSource* b = manager_->PlayAudio(ESound::Jump);
  manager_->PlayMusic(ESound::BGM);
  b->Stop();

  manager_->ChangePitch();
  EXPECT_FLOAT_EQ(a->Pitch(), SoundManager::kSlowPitch);
  EXPECT_FLOAT_EQ(b->Pitch(), 1.f) << "an idle channel keeps its pitch";
  EXPECT_FLOAT_EQ(manager_->musicChannel->Pitch(), 1.f);

  // Channels 0 and 1 are both idle now, so the next request takes channel 0, which is a. PlayAudio
  // does not reset the pitch, so it is still slow.
  a->Stop();
  eng::AudioSource* again = manager_->PlayAudio(ESound::Jump);
  ASSERT_EQ(again, a);
  EXPECT_FLOAT_EQ(again->Pitch(), SoundManager::kSlowPitch) << "a slowed channel stays slow for later sounds";

  manager_->ResumePitch();
  for (auto& c : manager_->audioChannels) EXPECT_FLOAT_EQ(c->Pitch(), 1.f);
}

// ClearAllAudioClip covers the effect channels alone, whatever its name suggests; the music clip
// stays until ClearMusicAudioClip.
TEST_F(SoundManagerTest, ClearingUnassignsClips) {
  manager_->PlayAudio(ESound::Jump);
  manager_->PlayMusic(ESound::BGM);
  manager_->ClearAllAudioClip();
  for (auto& c : manager_->audioChannels) EXPECT_EQ(c->Clip(), nullptr);
  EXPECT_NE(manager_->musicChannel->Clip(), nullptr);
  manager_->ClearMusicAudioClip();
  EXPECT_EQ(manager_->musicChannel->Clip(), nullptr);
}

}  // namespace
