/*
 * Tests single sound sources against a running mixer, using a short tone written to a temporary
 * data folder. A source finds its clip by name through a shared cache, takes a mixer channel when
 * played and gives it back when stopped, cleared or removed. The tests therefore look at both
 * sides: what the source reports and what the device says about its channels. One of them waits on
 * the clock, because the dummy driver plays in real time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <thread>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "support/AudioFixtures.hpp"
#include "support/data_dir_fixture.hpp"

namespace {

using namespace std::chrono_literals;



class AudioSourceTest : public ::testing::Test {
 protected:
  // The clip cache and the type registry are process-wide, so both are cleared here and again in
  // TearDown to keep tests from seeing each other's entries.
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("sheepish_audio_source_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Sound");
    testsupport::WriteToneWav(dir_ / "Sound" / "Tone.wav", 22050, 0.3);  // 0.3 s, 440 Hz
    dataDir_.Set(dir_);
    eng::AudioClips::Clear();
    eng::TypeRegistry::Get().Clear();
    eng::RegisterAudioComponents(eng::TypeRegistry::Get());
    engine_ = std::make_unique<eng::Engine>();
    // The dummy driver runs the mixer in real time with no sound card.
    engine_->AddSystem<eng::AudioSystem>(eng::AudioSettings{.driver = "dummy"});
    ASSERT_TRUE(eng::AudioDevice::IsOpen());
    node_ = engine_->CreateRoot("Speaker");
  }
  void TearDown() override {
    engine_.reset();
    EXPECT_FALSE(eng::AudioDevice::IsOpen()) << "the audio system closes the device with the engine";
    eng::AudioClips::Clear();
    eng::TypeRegistry::Get().Clear();
    std::filesystem::remove_all(dir_);
  }
  // Each call adds one more source to the current node_, so a test that replaces node_ first gets
  // its source on the new node.
  eng::AudioSource* Source(const std::string& clip = "Sound/Tone", bool loop = false) {
    auto* s = node_->AddComponent<eng::AudioSource>();
    s->SetClip(clip);
    s->SetLoop(loop);
    return s;
  }

  std::filesystem::path dir_;
  testsupport::ScopedDataDir dataDir_;
  std::unique_ptr<eng::Engine> engine_;
  eng::Node* node_ = nullptr;
};

TEST_F(AudioSourceTest, ClipIsFoundByNameAndSharedThroughTheCache) {
  auto* a = Source();
  auto* b = Source();
  ASSERT_NE(a->Clip(), nullptr);
  EXPECT_TRUE(a->Clip()->Path().ends_with("Tone.wav"));
  EXPECT_EQ(a->Clip(), b->Clip());
  EXPECT_EQ(eng::AudioClips::Count(), 1u);

  a->Play();
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  a->Stop();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(eng::AudioDevice::BusyChannels(), 0);

  // Clearing the clip stops the sound as well, and a later Play with no clip does nothing.
  a->Play();
  a->ClearClip();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(a->Clip(), nullptr);
  a->Play();
  EXPECT_FALSE(a->IsPlaying());
}

TEST_F(AudioSourceTest, MuteVolumeLoopAndPitchReachAPlayingSound) {
  auto* looped = Source("Sound/Tone", true);
  auto* once = Source();
  looped->SetVolume(0.5f);
  looped->SetMute(true);
  looped->Play();
  once->Play();
  ASSERT_TRUE(looped->IsPlaying());
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(looped->Channel()), 0) << "muted sounds play on at volume 0";
  // Muting leaves the stored volume alone, so half of the maximum returns without being set again.
  looped->SetMute(false);
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(looped->Channel()), eng::Mixer::kMaxVolume / 2);

  once->SetPitch(0.5f);  // 0.3 s of clip now lasts about 0.6 s
  // At normal speed the clip would be over after 300 ms, at half speed after about 600 ms; 400 ms
  // falls between and tells the two apart.
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !once->IsPlaying(); }, 5000ms));
  EXPECT_TRUE(looped->IsPlaying()) << "a looped sound outlasts its clip";
  EXPECT_FLOAT_EQ(once->Pitch(), 0.5f);
}

TEST_F(AudioSourceTest, SoundStopsWhenTheSourceGoesAway) {
  struct Case {
    const char* name;
    std::function<void(eng::AudioSource*)> leave;
  };
  // Disabling and deactivating must silence the source at once; the two Destroy cases are given a
  // frame to take effect.
  const Case cases[] = {
      {"disabled", [](eng::AudioSource* s) { s->SetEnabled(false); }},
      {"node deactivated", [](eng::AudioSource* s) { s->node()->SetActive(false); }},
      {"component destroyed",
       [&](eng::AudioSource* s) {
         s->Destroy();
         engine_->Frame(0.02);
       }},
      {"node destroyed",
       [&](eng::AudioSource* s) {
         s->node()->Destroy();
         engine_->Frame(0.02);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new node for each case, since an earlier one may have left node_ inactive or destroyed.
    node_ = engine_->CreateRoot(c.name);
    auto* source = Source("Sound/Tone", true);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    c.leave(source);
    // The device is asked rather than the source, which may no longer exist by now.
    EXPECT_EQ(eng::AudioDevice::BusyChannels(), 0);
  }

  node_ = engine_->CreateRoot("Disabled");
  auto* off = Source("Sound/Tone", true);
  off->SetEnabled(false);
  off->Play();
  EXPECT_FALSE(off->IsPlaying()) << "a disabled source does not play";
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndPlaysNothing) {
  // The process remembers which names it has reported, so each run of this test needs a new one.
  static int run = 0;
  const std::string name = "Sound/NoSuchSound" + std::to_string(++run);
  eng::Log::ClearRecent();
  auto* source = Source(name);
  EXPECT_EQ(source->Clip(), nullptr);
  EXPECT_TRUE(eng::Log::Contains(name));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  eng::Log::ClearRecent();
  // The report is tied to the name, not to the source: a second source asking for the same one
  // logs nothing.
  Source(name)->Play();
  EXPECT_FALSE(eng::Log::Contains("NoSuchSound"));
}

TEST_F(AudioSourceTest, NamedClipLoadsAtPlayOnceTheDeviceHasOpened) {
  // With the device closed the clip is not loaded, but the source keeps the name and Play tries
  // again once the device is open.
  eng::AudioDevice::Shutdown();
  auto* source = Source("Sound/Tone", true);
  EXPECT_EQ(source->Clip(), nullptr);
  ASSERT_TRUE(eng::AudioDevice::Init({.driver = "dummy"}));
  source->Play();
  EXPECT_NE(source->Clip(), nullptr);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TemplateFieldsConfigureTheSourceAndPlayOnAwakeStartsIt) {
  // The first source leaves out playOnAwake and is still expected to start, so the default is on;
  // the second turns it off and is muted.
  const nlohmann::json tmpl = {
      {"version", 1},
      {"root",
       {{"name", "Jukebox"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "Sound/Tone"}, {"loop", true}, {"volume", 0.25}, {"pitch", 1.5}},
          {{"type", "AudioSource"}, {"clip", "Sound/Tone"}, {"playOnAwake", false}, {"mute", true}}}}}}};
  std::vector<std::string> errors;
  auto built = eng::Templates::BuildFromJson(tmpl, "jukebox.json", &errors);
  ASSERT_TRUE(built) << (errors.empty() ? "" : errors.front());
  // The scene takes ownership of the built tree, so the returned pointer is used from here.
  // Joining the scene is enough to start the first source; no frame is run.
  eng::Node* jukebox = engine_->AddRoot(std::move(built));
  const auto sources = jukebox->GetComponents<eng::AudioSource>();
  ASSERT_EQ(sources.size(), 2u);

  EXPECT_TRUE(sources[0]->IsPlaying());
  EXPECT_TRUE(sources[0]->Loop());
  EXPECT_FLOAT_EQ(sources[0]->Pitch(), 1.5f);
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(sources[0]->Channel()), eng::Mixer::kMaxVolume / 4);

  EXPECT_FALSE(sources[1]->IsPlaying());
  sources[1]->Play();
  ASSERT_TRUE(sources[1]->IsPlaying());
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(sources[1]->Channel()), 0);

  // Operations are callable from listener lists.
  const eng::TypeInfo* type = eng::TypeRegistry::Get().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  // The operation is looked up by its name and called on the component with no arguments.
  type->FindOp("Stop")->call(sources[0], {});
  EXPECT_FALSE(sources[0]->IsPlaying());
}

}  // namespace
