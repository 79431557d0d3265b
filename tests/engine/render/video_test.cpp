#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include "engine/render/VideoDecoder.hpp"
#include "engine/services/Log.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kSplash = std::string(SHEEPISH_SOURCE_DATA_DIR) + "/Video/splash.webm";

struct Rgb {
  int r, g, b;
};

struct TimedFrame {
  int ms;  // presentation time
  Rgb colour;
};

// A minimal WebM writer: every element size takes 8 bytes, one cluster at time 0.
std::string Element(std::uint32_t id, const std::string& body) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if ((id >> shift) != 0) out += static_cast<char>((id >> shift) & 0xff);
  }
  out += '\x01';
  for (int shift = 48; shift >= 0; shift -= 8) out += static_cast<char>((body.size() >> shift) & 0xff);
  return out + body;
}
std::string Uint(std::uint32_t id, std::uint64_t value) {
  std::string body;
  for (int shift = 56; shift >= 0; shift -= 8) body += static_cast<char>((value >> shift) & 0xff);
  return Element(id, body);
}
std::string Float(std::uint32_t id, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::string body;
  for (int shift = 56; shift >= 0; shift -= 8) body += static_cast<char>((bits >> shift) & 0xff);
  return Element(id, body);
}

struct ClipShape {
  int durationMs = 0;  // written as each block's duration (a BlockGroup); 0: plain SimpleBlocks
  std::string codecId = "V_VP9";
  int trackType = 1;  // 1 video, 2 audio
};

// Encodes solid-colour frames at the given times as VP9 in WebM (1 ms ticks) and returns the file.
std::string EncodeClip(const std::vector<TimedFrame>& frames, const ClipShape& shape = {}) {
  constexpr int kW = 64, kH = 48;
  vpx_codec_enc_cfg_t cfg{};
  EXPECT_EQ(vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &cfg, 0), VPX_CODEC_OK);
  cfg.g_w = kW;
  cfg.g_h = kH;
  cfg.g_timebase = {1, 1000};
  cfg.g_lag_in_frames = 0;
  cfg.g_threads = 1;
  cfg.rc_end_usage = VPX_Q;
  vpx_codec_ctx_t enc{};
  EXPECT_EQ(vpx_codec_enc_init(&enc, vpx_codec_vp9_cx(), &cfg, 0), VPX_CODEC_OK);
  vpx_codec_control(&enc, VP8E_SET_CQ_LEVEL, 10);
  vpx_codec_control(&enc, VP8E_SET_CPUUSED, 8);
  vpx_image_t* img = vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, kW, kH, 16);

  std::string blocks;
  auto drain = [&] {
    vpx_codec_iter_t iter = nullptr;
    while (const vpx_codec_cx_pkt_t* pkt = vpx_codec_get_cx_data(&enc, &iter)) {
      if (pkt->kind != VPX_CODEC_CX_FRAME_PKT) continue;
      const auto ms = static_cast<std::uint16_t>(pkt->data.frame.pts);
      const bool key = (pkt->data.frame.flags & VPX_FRAME_IS_KEY) != 0;
      std::string block = "\x81";  // track 1
      block += static_cast<char>(ms >> 8);
      block += static_cast<char>(ms & 0xff);
      block += static_cast<char>(shape.durationMs > 0 ? 0 : (key ? 0x80 : 0));
      block.append(static_cast<const char*>(pkt->data.frame.buf), pkt->data.frame.sz);
      blocks += shape.durationMs > 0 ? Element(0xA0, Element(0xA1, block) + Uint(0x9B, shape.durationMs))
                                     : Element(0xA3, block);
    }
  };
  for (const TimedFrame& f : frames) {
    // BT.601 limited range, the decoder's reading of untagged VP9.
    const Rgb& c = f.colour;
    const int y = 16 + (66 * c.r + 129 * c.g + 25 * c.b) / 256;
    const int u = 128 + (-38 * c.r - 74 * c.g + 112 * c.b) / 256;
    const int v = 128 + (112 * c.r - 94 * c.g - 18 * c.b) / 256;
    for (int row = 0; row < kH; ++row) std::fill_n(img->planes[0] + row * img->stride[0], kW, y);
    for (int row = 0; row < kH / 2; ++row) {
      std::fill_n(img->planes[1] + row * img->stride[1], kW / 2, u);
      std::fill_n(img->planes[2] + row * img->stride[2], kW / 2, v);
    }
    EXPECT_EQ(vpx_codec_encode(&enc, img, f.ms, 1, 0, VPX_DL_REALTIME), VPX_CODEC_OK);
    drain();
  }
  vpx_codec_encode(&enc, nullptr, 0, 1, 0, VPX_DL_REALTIME);
  drain();
  vpx_img_free(img);
  vpx_codec_destroy(&enc);

  const std::string header = Element(0x1A45DFA3, Uint(0x4286, 1) + Uint(0x42F7, 1) + Uint(0x42F2, 4) +
                                                     Uint(0x42F3, 8) + Element(0x4282, "webm") +
                                                     Uint(0x4287, 4) + Uint(0x4285, 2));
  const double lengthMs = frames.empty() ? 0 : frames.back().ms + (shape.durationMs > 0 ? shape.durationMs : 0);
  const std::string info = Element(0x1549A966, Uint(0x2AD7B1, 1000000) + Float(0x4489, lengthMs));
  const std::string video = Element(0xE0, Uint(0xB0, kW) + Uint(0xBA, kH));
  const std::string tracks = Element(
      0x1654AE6B, Element(0xAE, Uint(0xD7, 1) + Uint(0x73C5, 1) + Uint(0x83, shape.trackType) +
                                     Element(0x86, shape.codecId) + (shape.trackType == 1 ? video : std::string())));
  const std::string cluster = Element(0x1F43B675, Uint(0xE7, 0) + blocks);
  return header + Element(0x18538067, info + tracks + cluster);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteClip(const fs::path& path, const std::vector<TimedFrame>& frames, int durationMs) {
  ClipShape shape;
  shape.durationMs = durationMs;
  WriteFile(path, EncodeClip(frames, shape));
}

Rgb PixelAt(const eng::VideoDecoder& d, int x, int y) {
  const auto& px = d.CurrentFrame();
  const size_t i = (static_cast<size_t>(y) * d.Width() + x) * 4;
  return {px[i], px[i + 1], px[i + 2]};
}

bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

class VideoDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sheepish_video_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Frames at 0, 0.1, 0.2, 0.5 and 0.6 s: a gap in the middle that a nominal rate would get wrong.
const std::vector<TimedFrame> kUneven = {
    {0, {220, 40, 40}}, {100, {40, 200, 40}}, {200, {40, 40, 220}}, {500, {230, 220, 40}}, {600, {200, 40, 200}}};

}  // namespace

TEST(VideoDecoderSplash, HasItsSizeLengthAndColours) {
  eng::VideoDecoder d;
  ASSERT_TRUE(d.Open(kSplash));
  EXPECT_EQ(d.Width(), 667);
  EXPECT_EQ(d.Height(), 375);
  EXPECT_NEAR(d.Duration(), 2.5, 0.02);
  ASSERT_EQ(d.CurrentFrame().size(), 667u * 375u * 4u);
  EXPECT_EQ(d.FrameNumber(), 0);
  EXPECT_TRUE(d.HasNewFrame());
  // Sky above, grass below: catches a swapped channel order as well as a blank frame.
  const Rgb sky = PixelAt(d, 10, 5), grass = PixelAt(d, 330, 370);
  EXPECT_GT(sky.b, sky.r + 60);
  EXPECT_GT(grass.g, grass.r + 40);
  EXPECT_GT(grass.g, grass.b + 40);
  EXPECT_EQ(d.CurrentFrame()[3], 255);
}

// The renderer steps the clock by its own frame time; whatever the step, the shown frame is the
// latest one due, the new-frame flag matches a change, and the end comes with the clip's length.
TEST(VideoDecoderSplash, FollowsTheClockAtAnyStep) {
  constexpr double kGap = 0.034;  // the clip's largest frame spacing: 1/30 s in whole ms, as WebM stores it
  for (double step : {1.0 / 30, 1.0 / 60, 0.1}) {
    SCOPED_TRACE(step);
    eng::VideoDecoder d;
    ASSERT_TRUE(d.Open(kSplash));
    int last = d.FrameNumber(), shown = 1;
    while (!d.Finished() && d.Clock() < 5) {
      d.Advance(step);
      ASSERT_GE(d.FrameNumber(), last);
      ASSERT_EQ(d.HasNewFrame(), d.FrameNumber() != last);
      ASSERT_LE(d.FrameTime(), d.Clock() + 0.001);  // timestamps are whole ms
      if (!d.Finished()) {
        ASSERT_LT(d.Clock() - d.FrameTime(), kGap + 1e-6);
      }
      shown += d.HasNewFrame();
      last = d.FrameNumber();
    }
    EXPECT_TRUE(d.Finished());
    EXPECT_EQ(last, 74);
    EXPECT_GE(d.Clock(), d.Duration() - 1e-6);
    EXPECT_LT(d.Clock(), d.Duration() + step);
    if (step < kGap + 1e-9) {
      EXPECT_EQ(shown, 75) << "a frame was passed over";
    }
  }
}

TEST_F(VideoDecoderTest, FrameChoiceFollowsTimestamps) {
  // With stored packet durations and without: the last frame lasts 0.1 s either way.
  for (int durationMs : {100, 0}) {
    SCOPED_TRACE(durationMs);
    const fs::path clip = dir_ / ("uneven" + std::to_string(durationMs) + ".webm");
    WriteClip(clip, kUneven, durationMs);
    eng::VideoDecoder d;
    ASSERT_TRUE(d.Open(clip.string()));
    ASSERT_EQ(d.Width(), 64);
    const struct {
      double clock;
      int frame;
    } cases[] = {{0.0, 0}, {0.05, 0}, {0.1, 1}, {0.3, 2}, {0.49, 2}, {0.5, 3}, {0.6, 4}, {0.65, 4}};
    for (const auto& c : cases) {
      d.Advance(c.clock - d.Clock());
      EXPECT_EQ(d.FrameNumber(), c.frame) << "at " << c.clock;
      EXPECT_TRUE(Near(PixelAt(d, 32, 24), kUneven[c.frame].colour)) << "at " << c.clock;
      EXPECT_FALSE(d.Finished()) << "at " << c.clock;
    }
    d.Advance(0.1);
    EXPECT_TRUE(d.Finished());

    // One long step passes frames over and still lands on the one due.
    eng::VideoDecoder jump;
    ASSERT_TRUE(jump.Open(clip.string()));
    jump.Advance(0.3);
    EXPECT_EQ(jump.FrameNumber(), 2);
    EXPECT_TRUE(Near(PixelAt(jump, 0, 0), kUneven[2].colour));
    // A touch skips the clip.
    jump.Close();
    EXPECT_TRUE(jump.Finished());
  }
}

TEST_F(VideoDecoderTest, UnplayableFilesFinishAtOnceWithOneError) {
  std::ofstream(dir_ / "notes.webm") << "this is not a video\n";
  std::ofstream(dir_ / "empty.webm");
  for (const char* name : {"missing.webm", "notes.webm", "empty.webm"}) {
    SCOPED_TRACE(name);
    const std::string path = (dir_ / name).string();
    eng::Log::ClearRecent();
    eng::VideoDecoder d;
    EXPECT_FALSE(d.Open(path));
    EXPECT_TRUE(d.Finished());
    EXPECT_FALSE(d.IsOpen());
    EXPECT_TRUE(d.CurrentFrame().empty());
    d.Advance(1.0);
    EXPECT_FALSE(d.HasNewFrame());
    EXPECT_EQ(d.FrameNumber(), -1);
    ASSERT_EQ(eng::Log::Recent().size(), 1u);
    EXPECT_TRUE(eng::Log::Contains(path));
  }
}

TEST_F(VideoDecoderTest, DamagedClipStillEnds) {
  const fs::path clip = dir_ / "damaged.webm";
  WriteClip(clip, kUneven, 100);
  std::string bytes;
  {
    std::ifstream in(clip, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Scramble the later frames' data, keeping the header and the first frame intact.
  for (size_t i = bytes.size() * 7 / 10; i < bytes.size() * 17 / 20; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  std::ofstream(clip, std::ios::binary) << bytes;

  eng::VideoDecoder d;
  ASSERT_TRUE(d.Open(clip.string()));
  for (int i = 0; i < 30 && !d.Finished(); ++i) d.Advance(0.05);
  EXPECT_TRUE(d.Finished());
  EXPECT_FALSE(d.CurrentFrame().empty());
}

// Without its decoding module the splash cannot play: Open fails like an unplayable clip, with
// one line that says why, and a later Open with the module back plays again.
TEST_F(VideoDecoderTest, MissingModuleFinishesAtOnce) {
  std::ofstream(dir_ / "not-a-module.so") << "text\n";
  // A real shared object that is not the module: the C library.
  const std::string otherLibrary = "libc.so.6";
  for (const std::string& module : {(dir_ / "missing.so").string(), (dir_ / "not-a-module.so").string(), otherLibrary}) {
    SCOPED_TRACE(module);
    ASSERT_EQ(setenv(eng::VideoDecoder::kModuleEnvVar, module.c_str(), 1), 0);
    eng::Log::ClearRecent();
    eng::VideoDecoder d;
    EXPECT_FALSE(d.Open(kSplash));
    EXPECT_TRUE(d.Finished());
    EXPECT_FALSE(d.IsOpen());
    d.Advance(1.0);
    EXPECT_FALSE(d.HasNewFrame());
    EXPECT_TRUE(d.CurrentFrame().empty());
    ASSERT_EQ(eng::Log::Recent().size(), 1u);
    EXPECT_TRUE(eng::Log::Contains("cannot load the video module"));
  }
  unsetenv(eng::VideoDecoder::kModuleEnvVar);
  eng::VideoDecoder d;
  EXPECT_TRUE(d.Open(kSplash));
  EXPECT_FALSE(d.CurrentFrame().empty());
}

// Clips the game should never meet but might (a cut download, a stray file): each is refused or
// ended cleanly, with one line that names the clip.
TEST_F(VideoDecoderTest, BrokenClipsAreRefusedOrEndWithOneLine) {
  const std::string whole = EncodeClip(kUneven);
  // Element sizes have a fixed width, so a clip of the first three frames is as long as the
  // part of the whole clip that holds them.
  const std::size_t threeFrames = EncodeClip({kUneven.begin(), kUneven.begin() + 3}).size();
  const std::size_t oneFrame = EncodeClip({kUneven.front()}).size();
  ClipShape h264;
  h264.codecId = "V_MPEG4/ISO/AVC";
  ClipShape audio;
  audio.trackType = 2;
  const struct {
    const char* name;
    std::string bytes;
    bool opens;
    const char* says;
  } cases[] = {
      {"cut-in-header", whole.substr(0, 60), false, "cannot read clip: not a WebM file"},
      {"cut-in-tracks", whole.substr(0, whole.find("V_VP9")), false, "cannot read clip: the file ends early"},
      {"other-codec", EncodeClip(kUneven, h264), false, "no decoder for the clip's video codec V_MPEG4/ISO/AVC"},
      {"audio-only", EncodeClip(kUneven, audio), false, "clip has no video stream"},
      // Cut inside the third frame: the first two play, then the clip ends.
      {"cut-in-frames", whole.substr(0, threeFrames - 5), true, "clip breaks off: the file ends early"},
      // Cut inside the first frame: nothing to show at all, so it is refused when opened.
      {"cut-before-first-frame", whole.substr(0, oneFrame - 5), false, "cannot read clip: the file ends early"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path clip = dir_ / (std::string(c.name) + ".webm");
    WriteFile(clip, c.bytes);
    eng::Log::ClearRecent();
    eng::VideoDecoder d;
    EXPECT_EQ(d.Open(clip.string()), c.opens);
    int frames = d.FrameNumber() + 1;
    for (int i = 0; i < 40 && !d.Finished(); ++i) {
      d.Advance(0.05);
      frames += d.HasNewFrame();
    }
    EXPECT_TRUE(d.Finished());
    if (c.opens) {
      EXPECT_EQ(frames, 2);
      EXPECT_TRUE(Near(PixelAt(d, 32, 24), kUneven[static_cast<std::size_t>(d.FrameNumber())].colour));
    }
    ASSERT_EQ(eng::Log::Recent().size(), 1u);
    EXPECT_TRUE(eng::Log::Contains(c.says));
    EXPECT_TRUE(eng::Log::Contains(clip.string()));
  }
}

// A clip of one frame whose block carries no duration still shows that frame, then ends.
TEST_F(VideoDecoderTest, AOneFrameClipWithoutADurationStillPlays) {
  const fs::path clip = dir_ / "one.webm";
  WriteClip(clip, {kUneven.front()}, 0);
  eng::Log::ClearRecent();
  eng::VideoDecoder d;
  ASSERT_TRUE(d.Open(clip.string()));
  EXPECT_EQ(d.FrameNumber(), 0);
  EXPECT_TRUE(Near(PixelAt(d, 32, 24), kUneven.front().colour));
  for (int i = 0; i < 40 && !d.Finished(); ++i) d.Advance(0.05);
  EXPECT_TRUE(d.Finished());
  EXPECT_TRUE(eng::Log::Recent().empty()) << eng::Log::Recent().front();
}

// However a download was cut short, the clip is refused or ends by itself, with one line.
TEST_F(VideoDecoderTest, EveryCutOfAClipEndsWithOneLine) {
  for (int durationMs : {0, 100}) {  // SimpleBlocks, BlockGroups
    ClipShape shape;
    shape.durationMs = durationMs;
    const std::string whole = EncodeClip(kUneven, shape);
    const fs::path clip = dir_ / "cut.webm";
    int opened = 0;
    for (std::size_t length = 0; length < whole.size(); ++length) {
      WriteFile(clip, whole.substr(0, length));
      eng::Log::ClearRecent();
      eng::VideoDecoder d;
      opened += d.Open(clip.string());
      for (int i = 0; i < 20 && !d.Finished(); ++i) d.Advance(0.05);
      ASSERT_TRUE(d.Finished()) << "cut at " << length << " of " << whole.size();
      ASSERT_EQ(eng::Log::Recent().size(), 1u) << "cut at " << length << " of " << whole.size();
    }
    // Some cuts leave playable frames: the loop reached the clusters.
    EXPECT_GT(opened, 0);
  }
}
