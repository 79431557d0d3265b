#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/VideoDecoder.hpp"
#include "engine/services/Log.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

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

// Encodes solid-colour frames at the given times (VP9 in WebM, 1 ms ticks). `durationMs` is
// written as each packet's duration; 0 leaves the container without frame durations.
void WriteClip(const fs::path& path, const std::vector<TimedFrame>& frames, int durationMs) {
  constexpr int kW = 64, kH = 48;
  const AVCodec* codec = avcodec_find_encoder_by_name("libvpx-vp9");
  ASSERT_NE(codec, nullptr);
  AVFormatContext* out = nullptr;
  ASSERT_GE(avformat_alloc_output_context2(&out, nullptr, "webm", path.c_str()), 0);
  AVStream* st = avformat_new_stream(out, nullptr);
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = kW;
  enc->height = kH;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = {1, 1000};
  av_opt_set(enc->priv_data, "deadline", "realtime", 0);
  av_opt_set(enc->priv_data, "crf", "10", 0);
  if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  ASSERT_GE(avcodec_open2(enc, codec, nullptr), 0);
  avcodec_parameters_from_context(st->codecpar, enc);
  st->time_base = enc->time_base;
  ASSERT_GE(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), 0);
  ASSERT_GE(avformat_write_header(out, nullptr), 0);

  AVFrame* frame = av_frame_alloc();
  frame->format = enc->pix_fmt;
  frame->width = kW;
  frame->height = kH;
  ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
  AVPacket* pkt = av_packet_alloc();
  auto drain = [&] {
    while (avcodec_receive_packet(enc, pkt) == 0) {
      pkt->duration = durationMs;
      av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
      pkt->stream_index = st->index;
      av_interleaved_write_frame(out, pkt);
    }
  };
  for (const TimedFrame& f : frames) {
    av_frame_make_writable(frame);
    // BT.601 limited range, the decoder's default reading of untagged VP9.
    const Rgb& c = f.colour;
    const int y = 16 + (66 * c.r + 129 * c.g + 25 * c.b) / 256;
    const int u = 128 + (-38 * c.r - 74 * c.g + 112 * c.b) / 256;
    const int v = 128 + (112 * c.r - 94 * c.g - 18 * c.b) / 256;
    for (int row = 0; row < kH; ++row) std::fill_n(frame->data[0] + row * frame->linesize[0], kW, y);
    for (int row = 0; row < kH / 2; ++row) {
      std::fill_n(frame->data[1] + row * frame->linesize[1], kW / 2, u);
      std::fill_n(frame->data[2] + row * frame->linesize[2], kW / 2, v);
    }
    frame->pts = f.ms;
    ASSERT_GE(avcodec_send_frame(enc, frame), 0);
    drain();
  }
  avcodec_send_frame(enc, nullptr);
  drain();
  av_write_trailer(out);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  avio_closep(&out->pb);
  avformat_free_context(out);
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
