#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/services/Log.hpp"

// The mixer is driven here by hand, one buffer at a time, as the device's thread would.
namespace {

constexpr int kRate = 44100;

// A stereo clip whose every frame is (left, right).
std::shared_ptr<const eng::AudioClip> Level(int16_t left, int16_t right, size_t frames = 4096, int rate = kRate) {
  std::vector<int16_t> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    samples[2 * i] = left;
    samples[2 * i + 1] = right;
  }
  return std::make_shared<eng::AudioClip>("level", std::move(samples), rate);
}

// Frame i is (i + 1, -(i + 1)): no frame is silent, and each one says where it came from.
std::shared_ptr<const eng::AudioClip> Ramp(size_t frames) {
  std::vector<int16_t> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<int16_t>(i + 1);
    samples[2 * i + 1] = static_cast<int16_t>(-static_cast<int>(i + 1));
  }
  return std::make_shared<eng::AudioClip>("ramp", std::move(samples), kRate);
}

std::vector<int16_t> Render(eng::Mixer& mixer, size_t frames) {
  std::vector<int16_t> out(frames * 2, 12345);  // garbage the mixer must overwrite
  mixer.Mix(out);
  return out;
}

size_t SoundingFrames(const std::vector<int16_t>& out) {
  size_t n = 0;
  for (size_t i = 0; i < out.size(); i += 2)
    if (out[i] != 0 || out[i + 1] != 0) ++n;
  return n;
}

TEST(Mixer, ChannelsAddAtTheirVolumesAndSaturateAtFullScale) {
  struct Voice {
    int16_t left, right;
    int volume;
  };
  struct Case {
    const char* what;
    std::vector<Voice> voices;
    int master;
    int16_t left, right;
  };
  const int full = eng::Mixer::kMaxVolume;
  const Case cases[] = {
      {"nothing playing is silence", {}, full, 0, 0},
      {"one voice as it is", {{1000, -2000, full}}, full, 1000, -2000},
      {"two voices add", {{1000, -2000, full}, {300, 500, full}}, full, 1300, -1500},
      {"half volume, rounded toward zero", {{1001, -1001, full / 2}}, full, 500, -500},
      {"a muted voice adds nothing", {{1000, 1000, full}, {30000, 30000, 0}}, full, 1000, 1000},
      {"loud voices clip, never wrap", {{30000, -30000, full}, {30000, -30000, full}}, full, 32767, -32768},
      {"clipping happens after the sum", {{30000, 30000, full}, {30000, 30000, full}, {-30000, -30000, full}},
       full, 30000, 30000},
      {"master volume scales the sum", {{1000, -2000, full}, {1000, 0, full}}, full / 2, 1000, -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Mixer mixer(8, kRate);
    mixer.SetMasterVolume(c.master);
    for (const Voice& v : c.voices) ASSERT_GE(mixer.Start(Level(v.left, v.right), true, 1.0f, v.volume).index, 0);
    const auto out = Render(mixer, 700);
    for (size_t i = 0; i < out.size(); i += 2) {
      ASSERT_EQ(out[i], c.left) << "frame " << i / 2;
      ASSERT_EQ(out[i + 1], c.right) << "frame " << i / 2;
    }
  }
}

TEST(Mixer, HaltedVoiceIsSilentFromTheNextBufferAndItsVolumeChangesAtOnce) {
  eng::Mixer mixer(4, kRate);
  const auto handle = mixer.Start(Level(4000, 4000), true, 1.0f, eng::Mixer::kMaxVolume);
  const auto other = mixer.Start(Level(100, 100), true, 1.0f, eng::Mixer::kMaxVolume);
  EXPECT_EQ(Render(mixer, 256)[0], 4100);
  mixer.SetVolume(handle, eng::Mixer::kMaxVolume / 4);
  EXPECT_EQ(mixer.ChannelVolume(handle.index), eng::Mixer::kMaxVolume / 4);
  EXPECT_EQ(Render(mixer, 256)[0], 1100);

  mixer.Halt(handle);
  EXPECT_FALSE(mixer.IsActive(handle));
  EXPECT_TRUE(mixer.IsActive(other));
  const auto after = Render(mixer, 256);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t s) { return s == 100; }));
  mixer.Halt(other);
  EXPECT_EQ(SoundingFrames(Render(mixer, 256)), 0u);
  EXPECT_EQ(mixer.BusyChannels(), 0);
}

// Buffers of awkward sizes, so the seam falls inside one, at its edge and across several.
TEST(Mixer, LoopWrapsWithoutAGapAndAOneShotEndsOnItsLastFrame) {
  const size_t frames = 100;
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop);
    eng::Mixer mixer(2, kRate);
    const auto handle = mixer.Start(Ramp(frames), loop, 1.0f, eng::Mixer::kMaxVolume);
    std::vector<int16_t> heard;
    for (size_t size : {37u, 63u, 100u, 1u, 299u}) {
      const auto out = Render(mixer, size);
      heard.insert(heard.end(), out.begin(), out.end());
    }
    const size_t total = heard.size() / 2;
    for (size_t i = 0; i < total; ++i) {
      const bool sounds = loop || i < frames;
      const int16_t expected = sounds ? static_cast<int16_t>(i % frames + 1) : 0;
      ASSERT_EQ(heard[2 * i], expected) << "frame " << i;
      ASSERT_EQ(heard[2 * i + 1], -expected) << "frame " << i;
    }
    EXPECT_EQ(mixer.IsActive(handle), loop);
  }
}

// A clip made at another rate keeps its length in seconds; pitch then shortens or stretches it.
TEST(Mixer, ClipAtAnotherRatePlaysForItsOwnLengthTimesOneOverPitch) {
  struct Case {
    int clipRate;
    float pitch;
    size_t frames;  // output frames that sound, for a 1000-frame clip
  };
  const Case cases[] = {
      {kRate, 1.0f, 1000}, {kRate / 2, 1.0f, 2000}, {kRate / 2, 2.0f, 1000}, {kRate * 2, 1.0f, 500}, {kRate, 0.5f, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clipRate << " Hz at pitch " << c.pitch);
    eng::Mixer mixer(2, kRate);
    mixer.Start(Level(2000, -2000, 1000, c.clipRate), false, c.pitch, eng::Mixer::kMaxVolume);
    const auto out = Render(mixer, 5000);
    EXPECT_EQ(SoundingFrames(out), c.frames);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[2 * (c.frames - 1)], 2000) << "sound up to the last frame";
  }
}

TEST(Mixer, StartWithEveryChannelBusyIsDroppedUntilOneEndsOrStops) {
  eng::Mixer mixer(2, kRate);
  const auto looped = mixer.Start(Level(1, 1), true, 1.0f, eng::Mixer::kMaxVolume);
  const auto once = mixer.Start(Ramp(50), false, 1.0f, eng::Mixer::kMaxVolume);
  eng::Log::ClearRecent();
  EXPECT_EQ(mixer.Start(Level(2, 2), true, 1.0f, eng::Mixer::kMaxVolume).index, -1);
  EXPECT_TRUE(eng::Log::Contains("channels busy"));

  // A one-shot that has run out frees its channel even if nobody asked whether it still plays.
  Render(mixer, 64);
  EXPECT_EQ(mixer.BusyChannels(), 1);
  const auto next = mixer.Start(Level(2, 2), true, 1.0f, eng::Mixer::kMaxVolume);
  EXPECT_EQ(next.index, once.index);
  EXPECT_FALSE(mixer.IsActive(once)) << "the old claim on a reused channel stays dead";
  EXPECT_EQ(Render(mixer, 1)[0], 3);

  mixer.Halt(looped);
  EXPECT_EQ(mixer.Start(Level(4, 4), true, 1.0f, eng::Mixer::kMaxVolume).index, looped.index);
  EXPECT_EQ(Render(mixer, 1)[0], 6);
}

// The device's thread mixes without pause while the game thread starts, retunes and halts
// voices; under the sanitizers a torn hand-over shows here.
TEST(Mixer, VoicesStartAndStopWhileTheDeviceMixes) {
  eng::Mixer mixer(4, kRate);
  const auto clip = Level(1000, 1000, 300);
  std::atomic<bool> done{false};
  std::atomic<int> sounding{0};
  std::atomic<int> mixes{0};
  std::thread device([&] {
    std::vector<int16_t> out(256 * 2);
    while (!done.load()) {
      mixer.Mix(out);
      if (std::any_of(out.begin(), out.end(), [](int16_t s) { return s != 0; })) ++sounding;
      ++mixes;
    }
  });
  eng::AudioChannelHandle handles[4];
  for (int i = 0; i < 3000; ++i) {
    eng::AudioChannelHandle& handle = handles[i % 4];
    mixer.Halt(handle);  // the voice from four starts ago, playing or not, makes room
    handle = mixer.Start(clip, i % 2 == 0, 1.0f + static_cast<float>(i % 3) * 0.5f, 64);
    if (handle.index < 0) {
      ADD_FAILURE() << "no channel free at start " << i;
      break;
    }
    mixer.SetPitch(handle, 0.7f);
    mixer.SetVolume(handle, 100);
    mixer.IsActive(handle);
    // Every so often the device must have mixed a buffer meanwhile, however busy the machine.
    if (i % 50 == 0)
      for (const int seen = mixes.load(); mixes.load() == seen;) std::this_thread::yield();
  }
  mixer.HaltAll();
  done.store(true);
  device.join();
  EXPECT_GT(sounding.load(), 0) << "the voices were heard while they came and went";
  EXPECT_EQ(mixer.BusyChannels(), 0);
  EXPECT_EQ(SoundingFrames(Render(mixer, 512)), 0u);
}

}  // namespace
