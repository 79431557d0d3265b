#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/detail/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/detail/AudioStream.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/audio/detail/Resample.hpp"

namespace {

const std::string kMusic = std::string(SHEEPISH_SOURCE_DATA_DIR) + "/Sound/BGM.ogg";
const std::string kShort = std::string(SHEEPISH_SOURCE_DATA_DIR) + "/Sound/Jump.ogg";

// The whole file decoded in one go, as stereo: what the stream must reproduce piece by piece.
std::vector<int16_t> DecodeWhole(const std::string& path, int& rate) {
  OggVorbis_File f;
  EXPECT_EQ(ov_fopen(path.c_str(), &f), 0);
  // Passing -1 asks vorbisfile for the current logical bitstream. The rate is copied out because
  // the info belongs to the file handle and is gone after ov_clear.
  const int channels = ov_info(&f, -1)->channels;
  rate = static_cast<int>(ov_info(&f, -1)->rate);
  std::vector<int16_t> out, buf(4096 * channels);
  int section = 0;
  long got;
  // ov_read takes its size in bytes, hence twice the sample count, and may return less than asked.
  // The 0, 2, 1 request little-endian, 16-bit, signed samples. Zero means the end and a negative
  // result an error; both leave the loop.
  while ((got = ov_read(&f, reinterpret_cast<char*>(buf.data()), static_cast<int>(buf.size() * 2), 0, 2, 1,
                        &section)) > 0) {
    // Bytes become samples, then frames: 4096 bytes of stereo are 2048 samples, or 1024 frames.
    for (long i = 0; i < got / 2 / channels; ++i) {
      out.push_back(buf[i * channels]);
      // A mono file has its one channel copied to both sides.
      out.push_back(buf[i * channels + (channels > 1 ? 1 : 0)]);
    }
  }
  ov_clear(&f);
  return out;
}

// Pulls the stream in mixer-sized buffers until it stops sounding or `limit` frames are out.
std::vector<int16_t> Drain(eng::AudioStream& s, double pitch, bool loop, size_t limit) {
  std::vector<int16_t> all, buffer(1024 * 2);
  // The limit is tested between buffers, so the result can run past it by up to 1023 frames. A
  // looping stream depends on this limit to end.
  while (all.size() / 2 < limit) {
    const size_t produced = s.Fill(pitch, loop, buffer);
    all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(produced * 2));
    // A short fill marks the end of the sound; the part that was produced has already been kept.
    if (produced < buffer.size() / 2) break;
  }
  return all;
}

}  // namespace

TEST(AudioStream, PlaysTheFileAsAWholeDecodeWouldLoopingAndAtPitch) {
  int rate = 0;
  const std::vector<int16_t> whole = DecodeWhole(kMusic, rate);
  const size_t frames = whole.size() / 2;
  eng::AudioStream::Info info;
  ASSERT_TRUE(eng::AudioStream::Probe(kMusic, info));
  EXPECT_EQ(static_cast<size_t>(info.frames), frames);
  EXPECT_EQ(info.rate, rate);

  auto once = eng::AudioStream::Open(kMusic, rate);
  ASSERT_NE(once, nullptr);
  // The limit is twice the real length, so the drain must end by itself, and comparing vectors
  // also catches extra or missing frames.
  EXPECT_EQ(Drain(*once, 1.0, false, frames * 2), whole) << "at pitch 1 and the file's rate, every sample as decoded";

  // A loop carries on across the seam with the clip's first frames.
  auto looping = eng::AudioStream::Open(kMusic, rate);
  const std::vector<int16_t> twice = Drain(*looping, 1.0, true, frames + 5000);
  ASSERT_GE(twice.size() / 2, frames + 5000);
  // 10000 samples are the 5000 stereo frames that follow the seam.
  EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 10000, twice.begin() + static_cast<std::ptrdiff_t>(whole.size())));

  // Pitch 2, or an output rate of twice the file's, halves the length.
  for (auto [pitch, out] : {std::pair{2.0, rate}, std::pair{1.0, rate * 2}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << pitch << " at " << out << " Hz");
    auto s = eng::AudioStream::Open(kMusic, out);
    // For 100000 source frames, pitch 2 gives 50000 output frames, while doubling the output rate
    // gives 200000. The drain limit of three times the frames leaves room for both.
    const double expected = static_cast<double>(frames) / pitch * out / rate;
    EXPECT_NEAR(static_cast<double>(Drain(*s, pitch, false, frames * 3).size() / 2), expected, 2.0);
  }
  EXPECT_EQ(eng::AudioStream::Open(kMusic + ".missing", rate), nullptr);
  EXPECT_FALSE(eng::AudioStream::Probe(std::string(SHEEPISH_SOURCE_DATA_DIR) + "/English.txt", info));
}

// At another pitch or output rate the stream interpolates across the places where it reads the
// next piece of the file: what it plays matches the whole file resampled in one call, so no
// click sits at a read boundary.
TEST(AudioStream, AtAnotherRateOrPitchItBlendsAcrossItsReads) {
  int rate = 0;
  const std::vector<int16_t> whole = DecodeWhole(kMusic, rate);
  for (auto [pitch, out] : {std::pair{0.7, rate}, std::pair{1.0, 44100}, std::pair{1.3, 48000}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << pitch << " at " << out << " Hz");
    if (out == rate && pitch == 1.0) continue;
    const double step = pitch * rate / out;
    std::vector<int16_t> expected(2 * static_cast<size_t>(static_cast<double>(whole.size() / 2) / step - 2));
    double position = 0.0;
    const size_t made = eng::ResampleInto(whole, 2, step, false, position, expected);
    expected.resize(made * 2);
    auto stream = eng::AudioStream::Open(kMusic, out);
    ASSERT_NE(stream, nullptr);
    std::vector<int16_t> played = Drain(*stream, pitch, false, made);
    played.resize(std::min(played.size(), expected.size()));
    ASSERT_EQ(played.size(), expected.size());
    size_t worst = 0;
    int worstDiff = 0;
    for (size_t i = 0; i < played.size(); ++i) {
      const int diff = std::abs(played[i] - expected[i]);
      if (diff > worstDiff) worstDiff = diff, worst = i;
    }
    EXPECT_LE(worstDiff, 1) << "at sample " << worst / 2;
  }
}

// The music is streamed, never held decoded; short effects stay whole; a voice plays either.
TEST(AudioStream, LongClipsStreamAndPlay) {
  ASSERT_TRUE(eng::AudioDevice::Init({.driver = "dummy"}));
  eng::AudioClips::Clear();
  auto music = eng::AudioClips::Get(kMusic);
  auto jump = eng::AudioClips::Get(kShort);
  ASSERT_NE(music, nullptr);
  ASSERT_NE(jump, nullptr);
  EXPECT_TRUE(music->IsStreamed());
  EXPECT_TRUE(music->Samples().empty());
  EXPECT_GT(music->Length(), eng::AudioClip::kStreamSeconds);
  EXPECT_FALSE(jump->IsStreamed());
  EXPECT_FALSE(jump->Samples().empty());
  {
    // The inner scope destroys both voices before the device is shut down.
    eng::AudioVoice a, b;
    a.SetClip(music);
    a.SetLoop(true);
    b.SetClip(music);
    a.Play();
    b.Play();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying()) << "each voice has its own stream";
    EXPECT_NE(a.Channel(), b.Channel());
  }
  eng::AudioDevice::Shutdown();
}
