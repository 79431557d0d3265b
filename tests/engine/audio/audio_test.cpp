/*
 * Checks sound output in two layers. The Resample tests are plain arithmetic on sample vectors and
 * need no device. The AudioTest fixture writes a 0.3 s tone to a temporary directory, and its
 * tests play that tone through voices on the dummy driver. Device, clip cache and log are reached
 * through static calls and so shared between tests: each test opens the device itself, clears the
 * log before asserting on it, and relies on TearDown to shut the device down. The mixer runs in
 * real time, so sounds that must not end mid-test are looped, and the ends of one-shots are waited
 * for.
 */
#include <gtest/gtest.h>

#include "support/AudioFixtures.hpp"
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/audio/detail/Resample.hpp"
#include "engine/services/Log.hpp"

namespace {

using namespace std::chrono_literals;

// Interleaved stereo sine: left +sin, right -sin, so a channel mix-up shows.
std::vector<int16_t> StereoSine(size_t frames, double cyclesPerFrame, double amplitude) {
  std::vector<int16_t> out(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * cyclesPerFrame * static_cast<double>(i));
    // Rounding keeps each sample within half a step of the true sine. The amplitudes used, 10000
    // and 8000, fit int16_t with room to spare.
    out[2 * i] = static_cast<int16_t>(std::lround(v));
    out[2 * i + 1] = static_cast<int16_t>(std::lround(-v));
  }
  return out;
}

TEST(Resample, SineKeepsItsShapeAndLengthScalesByOneOverPitch) {
  const size_t frames = 4410;
  const double cycles = 441.0 / 44100.0;  // 441 Hz at 44100 Hz: 100 frames per period
  const auto source = StereoSine(frames, cycles, 10000.0);
  for (double pitch : {0.5, 0.7, 1.0, 1.5, 2.0}) {
    SCOPED_TRACE(pitch);
    const auto out = eng::Resample(source, 2, pitch);
    const double outFrames = static_cast<double>(out.size() / 2);
    // At pitch 0.7 the 4410 frames become 6300, at 2.0 they become 2205. One frame of slack allows
    // for floating-point steps landing just before or after the end.
    EXPECT_NEAR(outFrames, frames / pitch, 1.0);
    double worst = 0.0;
    // Past the last source frame a one-shot holds its value, so compare up to there.
    for (size_t i = 0; static_cast<double>(i) * pitch <= frames - 1.0; ++i) {
      // Output frame i reads the source at i * pitch: at pitch 2, output frame 25 sits on source
      // frame 50, half a period in.
      const double expected =
          10000.0 * std::sin(2.0 * std::numbers::pi * cycles * pitch * static_cast<double>(i));
      // The right channel carries the negated sine, so its error is found by adding. Swapped
      // channels would be off by up to twice the amplitude, far above the limit.
      worst = std::max({worst, std::abs(out[2 * i] - expected), std::abs(out[2 * i + 1] + expected)});
    }
    // Linear interpolation of a 100-frame period errs by about 5 at this amplitude.
    EXPECT_LT(worst, 20.0);
  }
}

TEST(Resample, EndOfSourceWrapsWhenLoopingAndHoldsThenStopsOtherwise) {
  const std::vector<int16_t> ramp = {0, 100, 200, 300};  // mono
  struct Case {
    bool loop;
    std::vector<int16_t> expected;
    size_t produced;
  };
  // A step of 0.5 reads the source at 0, 0.5, 1 and so on, so output 1 is halfway between 0 and
  // 100, which is 50. Output 7 sits at 3.5, past the last sample: a loop blends 300 with the
  // wrapped 0 into 150, a one-shot holds 300. Output 8 sits at 4.0, where the loop starts over and
  // the one-shot has ended after 8 frames.
  const Case cases[] = {
      {true, {0, 50, 100, 150, 200, 250, 300, 150, 0, 50}, 10},
      {false, {0, 50, 100, 150, 200, 250, 300, 300, 0, 0}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop);
    // Prefilled with -1, so the two trailing zeros of the one-shot prove that the rest of the
    // buffer is overwritten with silence.
    std::vector<int16_t> out(10, -1);
    double position = 0.0;
    EXPECT_EQ(eng::ResampleInto(ramp, 1, 0.5, c.loop, position, out), c.produced);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Resample, StreamingInBuffersMatchesOneCall) {
  const auto source = StereoSine(1000, 0.013, 8000.0);
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    std::vector<int16_t> whole(2 * 3000);
    double position = 0.0;
    eng::ResampleInto(source, 2, 0.7, loop, position, whole);

    std::vector<int16_t> pieces;
    double streamed = 0.0;
    // The sizes add up to the 3000 frames of the single call. At step 0.7 the 1000 source frames
    // last 1429 output frames, so the end falls inside the fourth buffer, and a one-shot gets its
    // last two buffers wholly past the end. The position in `streamed` is all that carries over
    // between calls.
    for (size_t size : {1u, 37u, 512u, 1000u, 450u, 1000u}) {
      std::vector<int16_t> buffer(2 * size);
      eng::ResampleInto(source, 2, 0.7, loop, streamed, buffer);
      pieces.insert(pieces.end(), buffer.begin(), buffer.end());
    }
    // Compared exactly: a position that were rounded or reset at a buffer edge would show as a
    // differing sample.
    EXPECT_EQ(pieces, whole);
  }
}



class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side from deleting each other's tone.
    dir_ = std::filesystem::temp_directory_path() / ("sheepish_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    clipPath_ = (dir_ / "tone.wav").string();
    testsupport::WriteToneWav(clipPath_, 22050, 0.3);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so an open device never reaches the next test. It
    // must also cope with a device the test has already closed.
    eng::AudioDevice::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  void Open(int channels = 32) {
    // The dummy driver runs the mixer in real time with no sound card.
    ASSERT_TRUE(eng::AudioDevice::Init({.mixerChannels = channels, .driver = "dummy"}));
  }
  std::shared_ptr<const eng::AudioClip> Tone() { return eng::AudioClips::Get(clipPath_); }

  std::filesystem::path dir_;
  std::string clipPath_;
};

TEST_F(AudioTest, FailedDeviceRunsSilentAndClipsLoadOnceItOpens) {
  eng::Log::ClearRecent();
  EXPECT_FALSE(eng::AudioDevice::Init({.driver = "no-such-driver"}));
  EXPECT_FALSE(eng::AudioDevice::IsOpen());
  EXPECT_TRUE(eng::Log::Contains("running silent"));

  eng::Log::ClearRecent();
  EXPECT_EQ(Tone(), nullptr);
  eng::AudioVoice voice;
  // A clip built from samples in memory needs no open device, which gives the silent voice
  // something real to play: 2000 samples, or 1000 stereo frames.
  voice.SetClip(std::make_shared<eng::AudioClip>("made", std::vector<int16_t>(2000), 44100));
  voice.SetLoop(true);
  voice.SetPitch(0.7f);
  voice.Play();
  voice.SetMute(true);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.Channel(), -1);
  EXPECT_TRUE(voice.Loop() && voice.Mute());
  EXPECT_FLOAT_EQ(voice.Pitch(), 0.7f);
  voice.Stop();
  EXPECT_TRUE(eng::Log::Recent().empty()) << "silent calls log nothing more";

  Open();
  ASSERT_NE(Tone(), nullptr) << "a clip asked for while silent must not stay null";
  // The voice made while silent is reused with its loop, pitch and mute still set. A muted voice
  // counts as playing.
  voice.SetClip(Tone());
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
}

TEST_F(AudioTest, WavLoadsInDeviceFormatAndIsCachedByPath) {
  Open();
  const auto clip = Tone();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Frequency(), eng::AudioDevice::Frequency());
  EXPECT_NEAR(clip->Length(), 0.3, 0.005);
  int16_t loudest = 0;
  for (int16_t s : clip->Samples()) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(loudest, 10000);
  // Comparing shared pointers compares addresses, so this shows one shared clip and not merely two
  // equal ones.
  EXPECT_EQ(Tone(), clip);
}

TEST_F(AudioTest, MissingFileIsLoggedOnceAndPlaysNothing) {
  Open();
  const std::string missing = (dir_ / "nope.ogg").string();
  eng::Log::ClearRecent();
  EXPECT_EQ(eng::AudioClips::Get(missing), nullptr);
  EXPECT_TRUE(eng::Log::Contains(missing));
  // Cleared again so that the check below sees only what the second request logs. The first
  // failure is remembered for the path.
  eng::Log::ClearRecent();
  EXPECT_EQ(eng::AudioClips::Get(missing), nullptr);
  EXPECT_TRUE(eng::Log::Recent().empty());

  eng::AudioVoice voice;
  voice.SetClip(eng::AudioClips::Get(missing));
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioTest, PlayClaimsAChannelAndStopOrUnassignGivesItBack) {
  Open();
  eng::AudioVoice voice;
  voice.SetClip(Tone());
  // Looped so the tone cannot run out by itself, which would free the channel and upset the counts
  // below.
  voice.SetLoop(true);
  for (int round = 0; round < 2; ++round) {
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_GE(voice.Channel(), 0);
    EXPECT_EQ(eng::AudioDevice::BusyChannels(), 1) << "replaying reuses the voice's claim";
  }
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(eng::AudioDevice::BusyChannels(), 0);

  voice.Play();
  // Taking the clip away from a sounding voice must stop it and free its channel without a call to
  // Stop.
  voice.SetClip(nullptr);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.Clip(), nullptr);
  EXPECT_EQ(eng::AudioDevice::BusyChannels(), 0);
}

TEST_F(AudioTest, OneShotEndsAndFreesItsChannelWhileALoopGoesOn) {
  Open();
  eng::AudioVoice once, looped;
  once.SetClip(Tone());
  looped.SetClip(Tone());
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  ASSERT_TRUE(once.IsPlaying());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !once.IsPlaying(); }, 5000ms));
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_EQ(eng::AudioDevice::BusyChannels(), 1);
}

TEST_F(AudioTest, MuteKeepsPlayingAtZeroVolumeAndUnmuteRestoresIt) {
  Open();
  eng::AudioVoice voice;
  voice.SetClip(Tone());
  voice.SetLoop(true);
  voice.SetVolume(0.5f);
  voice.SetMute(true);
  voice.Play();
  ASSERT_TRUE(voice.IsPlaying());
  // The voice was muted before Play, so the mute has to be applied when the channel is claimed,
  // not just when it is toggled.
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(voice.Channel()), 0);
  voice.SetMute(false);
  // The voice's 0.5 becomes 64 in the mixer's integer units, and 1.0 becomes kMaxVolume.
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(voice.Channel()), 64);
  voice.SetMute(true);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(voice.Channel()), 0);
  // Set while muted: the value is clamped to 1.0 and kept, but reaches the channel only on
  // unmuting.
  voice.SetVolume(2.0f);
  EXPECT_FLOAT_EQ(voice.Volume(), 1.0f);
  voice.SetMute(false);
  EXPECT_EQ(eng::AudioDevice::ChannelVolume(voice.Channel()), eng::Mixer::kMaxVolume);
}

TEST_F(AudioTest, SlowingAPlayingSoundMakesItOutlastItsLength) {
  Open();
  eng::AudioVoice voice;
  voice.SetClip(Tone());
  voice.Play();
  voice.SetPitch(0.5f);  // 0.3 s of clip now takes about 0.6 s
  // At normal pitch the tone would be over by now, so still playing at 0.4 s shows that the new
  // pitch reached a sound already under way.
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !voice.IsPlaying(); }, 5000ms));

  voice.SetPitch(0.1f);
  EXPECT_FLOAT_EQ(voice.Pitch(), eng::AudioVoice::kMinPitch);
  voice.SetPitch(9.0f);
  EXPECT_FLOAT_EQ(voice.Pitch(), eng::AudioVoice::kMaxPitch);
}

TEST_F(AudioTest, SoundIsDroppedWhenEveryChannelIsBusy) {
  Open(3);
  std::vector<std::unique_ptr<eng::AudioVoice>> voices;
  for (int i = 0; i < 4; ++i) {
    voices.push_back(std::make_unique<eng::AudioVoice>());
    voices.back()->SetClip(Tone());
    voices.back()->SetLoop(true);
  }
  eng::Log::ClearRecent();
  for (auto& voice : voices) voice->Play();
  EXPECT_TRUE(voices[2]->IsPlaying());
  EXPECT_FALSE(voices[3]->IsPlaying());
  EXPECT_TRUE(eng::Log::Contains("channels busy"));

  voices[0]->Stop();
  // The dropped sound was not queued: the freed channel is used only because Play is called again.
  voices[3]->Play();
  EXPECT_TRUE(voices[3]->IsPlaying());
}

TEST_F(AudioTest, ShutdownEndsVoicesAndTheirOldClaimsStayDead) {
  Open();
  eng::AudioVoice old;
  old.SetClip(Tone());
  old.SetLoop(true);
  old.Play();
  const int channel = old.Channel();
  eng::AudioDevice::Shutdown();
  EXPECT_FALSE(old.IsPlaying());
  old.Stop();

  Open();
  eng::AudioVoice fresh;
  fresh.SetClip(Tone());
  fresh.SetLoop(true);
  fresh.Play();
  // Without the same channel number the next check would prove little, since an old claim can only
  // be mistaken for a new one on a reused channel.
  ASSERT_EQ(fresh.Channel(), channel);
  EXPECT_FALSE(old.IsPlaying()) << "a claim from before the shutdown must not match the new one";
  EXPECT_TRUE(fresh.IsPlaying());
}

// The quit path leaves SDL's device open and silent rather than waiting for it to drain; the
// same process must still be able to open the sound again, with the same or other settings.
TEST_F(AudioTest, DeviceLeftForTheExitCanBeReopened) {
  Open();
  eng::AudioVoice old;
  old.SetClip(Tone());
  old.SetLoop(true);
  old.Play();
  ASSERT_TRUE(old.IsPlaying());
  eng::AudioDevice::ShutdownForExit();
  EXPECT_FALSE(eng::AudioDevice::IsOpen());
  EXPECT_EQ(eng::AudioDevice::BusyChannels(), 0);
  EXPECT_FALSE(old.IsPlaying());
  // The clip cache is emptied too, so each Tone() below loads the file afresh for the frequency
  // then in use.
  EXPECT_EQ(eng::AudioClips::Count(), 0u);

  for (int frequency : {44100, 22050}) {
    SCOPED_TRACE(frequency);
    ASSERT_TRUE(eng::AudioDevice::Init({.frequency = frequency, .driver = "dummy"}));
    EXPECT_EQ(eng::AudioDevice::Frequency(), frequency);
    eng::AudioVoice fresh;
    fresh.SetClip(Tone());
    ASSERT_NE(fresh.Clip(), nullptr);
    fresh.SetLoop(true);
    fresh.Play();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old.IsPlaying()) << "a claim from before the exit path must stay dead";
    eng::AudioDevice::ShutdownForExit();
  }
}

}  // namespace

// The output unplugged: the device closes, yet the game's sounds go on at the same pace (a
// one-shot ends, a loop keeps its channel) with the mixer pulled by Update, and the same voices
// play on an output plugged in later.
TEST_F(AudioTest, UnpluggedOutputKeepsSoundsGoingAndAReturningOneTakesThemOver) {
  Open();
  const uint32_t first = eng::AudioDevice::OutputId();
  ASSERT_NE(first, 0u);
  // The argument tells whether an output went away (true) or appeared (false), and the result
  // whether that changed anything. An OutputId of 0 means no output is open.
  EXPECT_FALSE(eng::AudioDevice::FeedDeviceEvent(false)) << "an output is there: nothing to do";

  eng::AudioVoice once, looped;
  once.SetClip(Tone());
  looped.SetClip(Tone());
  looped.SetLoop(true);
  once.Play();
  looped.Play();
  ASSERT_TRUE(eng::AudioDevice::FeedDeviceEvent(true));
  EXPECT_TRUE(eng::AudioDevice::IsLost());
  EXPECT_TRUE(eng::AudioDevice::IsOpen()) << "the game still plays sounds, unheard";
  EXPECT_EQ(eng::AudioDevice::OutputId(), 0u);
  EXPECT_FALSE(eng::AudioDevice::FeedDeviceEvent(true)) << "gone once only";

  // Nothing pulls the mixer but Update now: without it the one-shot would stay.
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(once.IsPlaying());
  for (int i = 0; i < 12; ++i) eng::AudioDevice::Update(1.0 / 30);  // 0.4 s, under the retry
  EXPECT_FALSE(once.IsPlaying()) << "a 0.3 s sound ends in 0.4 s of frames";
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_TRUE(eng::AudioDevice::IsLost());

  ASSERT_TRUE(eng::AudioDevice::FeedDeviceEvent(false));
  EXPECT_FALSE(eng::AudioDevice::IsLost());
  EXPECT_NE(eng::AudioDevice::OutputId(), 0u);
  EXPECT_TRUE(looped.IsPlaying()) << "the loop was not restarted: it plays on the new output";
  // No Update is called by the test from here on, so this one-shot can end only if the new output
  // pulls the mixer.
  once.Play();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !once.IsPlaying(); }, 5000ms)) << "the new output mixes";
}

TEST_F(AudioTest, LostOutputIsRetriedWithoutAnyNews) {
  Open();
  ASSERT_TRUE(eng::AudioDevice::FeedDeviceEvent(true));
  // Some systems announce no new output (a sound server restarted): the device retries itself.
  for (double t = 0; t < eng::AudioDevice::kRetrySeconds + 0.1; t += 0.25) eng::AudioDevice::Update(0.25);
  // The quarter-second steps add up to at least 0.1 s more than kRetrySeconds, so a retry falls
  // within the loop.
  EXPECT_FALSE(eng::AudioDevice::IsLost());
  EXPECT_NE(eng::AudioDevice::OutputId(), 0u);
}

// A minimised game holds its output: the device closes (no thread left running) and every
// sound waits where it was; let go, the output opens again and the same sounds go on. An output
// unplugged meanwhile is waited for as any lost one.
TEST_F(AudioTest, HeldOutputClosesAndItsSoundsWaitTillItIsLetGo) {
  Open();
  eng::AudioVoice once;
  once.SetClip(Tone());
  once.Play();
  eng::AudioDevice::SetOutputHeld(true);
  EXPECT_EQ(eng::AudioDevice::OutputId(), 0u);
  EXPECT_TRUE(eng::AudioDevice::IsOpen());
  // Held and lost are separate states: both leave OutputId at 0, but only a lost output is retried
  // or waited for.
  EXPECT_FALSE(eng::AudioDevice::IsLost());
  // One second of frames, then 0.4 s of real time, each longer than the tone: neither Update nor a
  // mixing thread may move it on while held.
  for (int i = 0; i < 30; ++i) eng::AudioDevice::Update(1.0 / 30);
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(once.IsPlaying()) << "a 0.3 s sound waits while held";
  EXPECT_FALSE(eng::AudioDevice::FeedDeviceEvent(true)) << "no device to lose while held";

  eng::AudioDevice::SetOutputHeld(false);
  EXPECT_NE(eng::AudioDevice::OutputId(), 0u);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !once.IsPlaying(); }, 5000ms)) << "it plays out once let go";

  // Lost, then held and let go: still lost until an output is there, then back.
  ASSERT_TRUE(eng::AudioDevice::FeedDeviceEvent(true));
  eng::AudioDevice::SetOutputHeld(true);
  // News of an output clears the lost state at once even while held, but opening it is left to the
  // release.
  EXPECT_TRUE(eng::AudioDevice::FeedDeviceEvent(false)) << "an output plugged in while held";
  EXPECT_FALSE(eng::AudioDevice::IsLost());
  EXPECT_EQ(eng::AudioDevice::OutputId(), 0u) << "opened only when let go";
  eng::AudioDevice::SetOutputHeld(false);
  EXPECT_NE(eng::AudioDevice::OutputId(), 0u);
}
