// Draws the start-up splash clip and encodes it as VP9 in WebM: a white, woolly sheep hops in
// over a green hill under a blue sky, settles, and the picture fades to white (the colour the
// start-up overlay turns when the clip ends).
//
//   make_splash data/Video/splash.webm
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kWidth = 667;  // px; 16:9
constexpr int kHeight = 375;
constexpr int kFps = 30;
constexpr double kLength = 2.5;  // s
constexpr double kFadeStart = 2.0;

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Smooth(double t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

// A float RGB picture; shapes are blended with one pixel of edge coverage so edges are smooth.
class Canvas {
 public:
  Canvas() : px_(static_cast<size_t>(kWidth) * kHeight) {}

  Rgb& At(int x, int y) { return px_[static_cast<size_t>(y) * kWidth + x]; }

  // Fills where `dist(x, y)` (signed distance in px, negative inside) is below zero, within a box.
  template <typename Dist>
  void Fill(double x0, double y0, double x1, double y1, Rgb colour, Dist dist) {
    const int ax = std::max(0, static_cast<int>(x0) - 1), bx = std::min(kWidth - 1, static_cast<int>(x1) + 1);
    const int ay = std::max(0, static_cast<int>(y0) - 1), by = std::min(kHeight - 1, static_cast<int>(y1) + 1);
    for (int y = ay; y <= by; ++y) {
      for (int x = ax; x <= bx; ++x) {
        const double cover = Clamp01(0.5 - dist(x + 0.5, y + 0.5));
        if (cover > 0) At(x, y) = Mix(At(x, y), colour, static_cast<float>(cover));
      }
    }
  }

  void Circle(double cx, double cy, double r, Rgb colour) {
    Fill(cx - r, cy - r, cx + r, cy + r, colour, [&](double x, double y) { return std::hypot(x - cx, y - cy) - r; });
  }

  // Axis-aligned ellipse; the distance is approximate, which is fine for a one-pixel edge.
  void Ellipse(double cx, double cy, double rx, double ry, Rgb colour) {
    Fill(cx - rx, cy - ry, cx + rx, cy + ry, colour, [&](double x, double y) {
      const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
      return (k - 1) * std::min(rx, ry);
    });
  }

  // A line segment with round ends, `r` px thick on each side.
  void Capsule(double ax, double ay, double bx, double by, double r, Rgb colour) {
    Fill(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r, colour,
         [&](double x, double y) {
           const double dx = bx - ax, dy = by - ay;
           const double t = Clamp01(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy));
           return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - r;
         });
  }

  const std::vector<Rgb>& Pixels() const { return px_; }

 private:
  std::vector<Rgb> px_;
};

// The big hill the sheep lands on: a circle whose top is at 68 % of the height.
constexpr double kHillX = kWidth * 0.55, kHillR = 900, kHillY = kHeight * 0.68 + kHillR;
double HillTop(double x) { return kHillY - std::sqrt(kHillR * kHillR - (x - kHillX) * (x - kHillX)); }

void DrawBackground(Canvas& c) {
  const Rgb skyTop{88, 160, 232}, skyLow{190, 224, 248};
  for (int y = 0; y < kHeight; ++y) {
    const Rgb row = Mix(skyTop, skyLow, static_cast<float>(Smooth(y / (kHeight * 0.7))));
    for (int x = 0; x < kWidth; ++x) c.At(x, y) = row;
  }
  c.Circle(kWidth * 0.86, kHeight * 0.17, 30, {255, 236, 140});
  c.Circle(kWidth * 0.12, kHeight * 0.78 + 700, 740, {128, 196, 104});  // far hill, paler
  c.Circle(kHillX, kHillY, kHillR, {84, 170, 72});
}

// x, ground: where the feet touch; lift: px above the ground; squash: 0 upright .. 1 flattened.
void DrawSheep(Canvas& c, double x, double ground, double lift, double squash, double legSwing) {
  const Rgb wool{250, 250, 246}, woolEdge{206, 208, 204}, dark{62, 58, 64}, shadow{60, 130, 56};
  const double shadowScale = 1.0 - 0.5 * Clamp01(lift / 70);
  c.Ellipse(x, ground + 2, 46 * shadowScale, 7 * shadowScale, shadow);

  const double sy = 1.0 - 0.18 * squash, sx = 1.0 + 0.12 * squash;
  const double feet = ground - lift;
  const double body = feet - 40 * sy;  // body centre
  for (int side : {-1, 1}) {
    for (int pair : {0, 1}) {
      const double hip = x + side * 10 + (pair ? 16 : -20) * sx;
      const double swing = legSwing * (pair ? 1 : -1) * 6;
      c.Capsule(hip, body + 10, hip + swing, feet - 3, 4.5, dark);
    }
  }
  // The fleece: a ring of puffs round a core, an outline pass then the white pass.
  const double puffs[][3] = {{-30, 0, 17}, {-18, -15, 18}, {2, -20, 19}, {22, -14, 17}, {30, 2, 16},
                             {18, 14, 17}, {-2, 16, 18},   {-22, 13, 17}, {0, 0, 24}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& p : puffs) {
      c.Circle(x + p[0] * sx, body + p[1] * sy, p[2] * (sx + sy) / 2 + (pass ? 0 : 2), pass ? wool : woolEdge);
    }
  }
  // Head at the front (the sheep travels right), with ears, a tuft and an eye.
  const double hx = x + 40 * sx, hy = body - 8 * sy;
  c.Ellipse(hx - 9, hy - 11, 10, 5, dark);
  c.Ellipse(hx, hy, 14, 17, dark);
  c.Circle(hx - 3, hy - 15, 9, wool);
  c.Circle(hx + 5, hy - 2, 3.2, {255, 255, 255});
  c.Circle(hx + 5.8, hy - 2, 1.6, {20, 20, 24});
}

void DrawFrame(Canvas& c, double t) {
  DrawBackground(c);
  // Three hops from off-screen left to the middle of the hill, then a settling squash.
  constexpr double kHopsEnd = 1.5, kStartX = -70, kEndX = kWidth * 0.5;
  double x = kEndX, lift = 0, squash = 0, swing = 0;
  if (t < kHopsEnd) {
    const double u = t / kHopsEnd;
    x = kStartX + (kEndX - kStartX) * (1 - (1 - u) * (1 - u) * 0.35 - 0.65 * (1 - u));
    const double hop = std::fmod(u * 3, 1.0);
    lift = 70 * 4 * hop * (1 - hop);
    squash = std::max(0.0, 1 - hop * 8) + std::max(0.0, (hop - 0.9) * 10);
    swing = std::sin(hop * M_PI * 2);
  } else {
    const double s = t - kHopsEnd;
    squash = std::exp(-s * 6) * std::max(0.0, std::cos(s * 14));
  }
  DrawSheep(c, x, HillTop(x), lift, std::min(squash, 1.0), swing);
  const float fade = static_cast<float>(Smooth((t - kFadeStart) / (kLength - kFadeStart)));
  if (fade > 0) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x2 = 0; x2 < kWidth; ++x2) c.At(x2, y) = Mix(c.At(x2, y), {255, 255, 255}, fade);
    }
  }
}

bool Fail(const char* what, int code = 0) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (code < 0) av_strerror(code, text, sizeof text);
  std::fprintf(stderr, "make_splash: %s %s\n", what, text);
  return false;
}

bool WritePackets(AVCodecContext* enc, AVFormatContext* out, AVStream* st, AVPacket* pkt) {
  for (;;) {
    const int rc = avcodec_receive_packet(enc, pkt);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return Fail("encode failed", rc);
    if (pkt->duration <= 0) pkt->duration = 1;  // one frame, so the clip's length counts the last one
    av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
    pkt->stream_index = st->index;
    if (av_interleaved_write_frame(out, pkt) < 0) return Fail("write failed");
  }
}

bool Encode(const std::string& path) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libvpx-vp9");
  if (codec == nullptr) return Fail("no VP9 encoder");
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "webm", path.c_str()) < 0) return Fail("no webm muxer");
  AVStream* st = avformat_new_stream(out, nullptr);
  AVCodecContext* enc = avcodec_alloc_context3(codec);
  enc->width = kWidth;
  enc->height = kHeight;
  enc->pix_fmt = AV_PIX_FMT_YUV420P;
  enc->time_base = {1, kFps};
  enc->framerate = {kFps, 1};
  enc->gop_size = kFps * 3;
  enc->bit_rate = 0;  // constant quality
  av_opt_set(enc->priv_data, "crf", "36", 0);
  av_opt_set(enc->priv_data, "deadline", "good", 0);
  av_opt_set(enc->priv_data, "cpu-used", "2", 0);
  if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int rc = avcodec_open2(enc, codec, nullptr);
  if (rc < 0) return Fail("cannot open encoder", rc);
  avcodec_parameters_from_context(st->codecpar, enc);
  st->time_base = enc->time_base;
  if ((rc = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return Fail("cannot create file", rc);
  if ((rc = avformat_write_header(out, nullptr)) < 0) return Fail("cannot write header", rc);

  AVFrame* frame = av_frame_alloc();
  frame->format = enc->pix_fmt;
  frame->width = kWidth;
  frame->height = kHeight;
  av_frame_get_buffer(frame, 0);
  AVPacket* pkt = av_packet_alloc();
  SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                   SWS_BICUBIC, nullptr, nullptr, nullptr);
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  Canvas canvas;
  bool ok = true;
  const int frames = static_cast<int>(std::lround(kLength * kFps));
  for (int i = 0; i < frames && ok; ++i) {
    DrawFrame(canvas, static_cast<double>(i) / kFps);
    for (size_t p = 0; p < canvas.Pixels().size(); ++p) {
      const Rgb& c = canvas.Pixels()[p];
      rgb[p * 3] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.f, 255.f)));
      rgb[p * 3 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.f, 255.f)));
      rgb[p * 3 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.f, 255.f)));
    }
    av_frame_make_writable(frame);
    const uint8_t* src[1] = {rgb.data()};
    const int srcPitch[1] = {kWidth * 3};
    sws_scale(sws, src, srcPitch, 0, kHeight, frame->data, frame->linesize);
    frame->pts = i;
    ok = avcodec_send_frame(enc, frame) >= 0 && WritePackets(enc, out, st, pkt);
  }
  ok = ok && avcodec_send_frame(enc, nullptr) >= 0 && WritePackets(enc, out, st, pkt);
  ok = ok && av_write_trailer(out) >= 0;
  sws_freeContext(sws);
  av_packet_free(&pkt);
  av_frame_free(&frame);
  avcodec_free_context(&enc);
  avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_splash OUTPUT.webm\n");
    return 2;
  }
  return Encode(argv[1]) ? 0 : 1;
}
