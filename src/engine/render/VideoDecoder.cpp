#include "engine/render/VideoDecoder.hpp"

#include "engine/services/Log.hpp"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace eng {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

std::int64_t FrameDurationTicks(const AVFrame* frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
  return frame->duration;
#else
  return frame->pkt_duration;
#endif
}

}  // namespace

struct VideoDecoder::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* pending = nullptr;  // decoded ahead, not yet due
  AVFrame* shown = nullptr;    // the current frame, before conversion
  int stream = -1;
  AVRational timeBase{1, 1};
  std::int64_t firstTicks = AV_NOPTS_VALUE;
  bool draining = false;   // the demuxer is empty; the codec is being flushed
  bool hasPending = false;
  bool reportedBadPacket = false;
  double pendingTime = 0.0;  // seconds since the first frame
  double lastGap = 0.0;      // seconds between the two latest frames, for a frame without duration
  // A frame counts as due this long before its timestamp, seconds. Timestamps are rounded to
  // ticks of the time base (WebM: 1 ms, so 30 fps frames sit at 33, 67, 100 ms) and a clock
  // summed from 1/30 s steps drifts; without slack a 30 fps renderer would skip every third frame.
  double dueSlack = 1e-6;

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&pending);
    av_frame_free(&shown);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  double Seconds(std::int64_t ticks) const {
    return static_cast<double>(ticks - firstTicks) * timeBase.num / timeBase.den;
  }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return impl_ != nullptr; }

void VideoDecoder::Close() {
  impl_.reset();
  finished_ = true;
  hasNewFrame_ = false;
}

void VideoDecoder::Fail(const std::string& message) {
  Log::ErrorS("video: ", message, " (", path_, ")");
  Close();
}

bool VideoDecoder::Open(const std::string& path) {
  Close();
  path_ = path;
  width_ = height_ = 0;
  duration_ = clock_ = frameTime_ = frameEnd_ = 0.0;
  frameNumber_ = -1;
  rgba_.clear();
  finished_ = false;
  av_log_set_level(AV_LOG_ERROR);

  impl_ = std::make_unique<Impl>();
  Impl& d = *impl_;
  int rc = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
  if (rc < 0) {
    Fail("cannot open clip: " + AvError(rc));
    return false;
  }
  if ((rc = avformat_find_stream_info(d.format, nullptr)) < 0) {
    Fail("cannot read clip: " + AvError(rc));
    return false;
  }
  const AVCodec* decoder = nullptr;
  d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (d.stream == AVERROR_STREAM_NOT_FOUND) {
    Fail("clip has no video stream");
    return false;
  }
  if (d.stream < 0 || decoder == nullptr) {
    Fail("no decoder for the clip's video codec");
    return false;
  }
  const AVStream* stream = d.format->streams[d.stream];
  d.timeBase = stream->time_base;
  d.dueSlack = std::clamp(av_q2d(d.timeBase), 1e-6, 1e-3);
  d.codec = avcodec_alloc_context3(decoder);
  if (d.codec == nullptr || avcodec_parameters_to_context(d.codec, stream->codecpar) < 0 ||
      avcodec_open2(d.codec, decoder, nullptr) < 0) {
    Fail("cannot open the video decoder " + std::string(decoder->name));
    return false;
  }
  width_ = d.codec->width;
  height_ = d.codec->height;
  if (width_ <= 0 || height_ <= 0) {
    Fail("clip has no frame size");
    return false;
  }
  if (d.format->duration != AV_NOPTS_VALUE) {
    duration_ = static_cast<double>(d.format->duration) / AV_TIME_BASE;
  } else if (stream->duration != AV_NOPTS_VALUE) {
    duration_ = static_cast<double>(stream->duration) * d.timeBase.num / d.timeBase.den;
  }
  d.packet = av_packet_alloc();
  d.pending = av_frame_alloc();
  d.shown = av_frame_alloc();
  if (d.packet == nullptr || d.pending == nullptr || d.shown == nullptr) {
    Fail("out of memory");
    return false;
  }
  d.hasPending = DecodeNext();
  if (!d.hasPending) {
    Fail("clip has no frames");
    return false;
  }
  Present();
  return impl_ != nullptr;
}

// Decodes the next frame into `pending`. Returns false at the end of the clip; a decoder
// failure is logged and ends the clip.
bool VideoDecoder::DecodeNext() {
  Impl& d = *impl_;
  for (;;) {
    int rc = avcodec_receive_frame(d.codec, d.pending);
    if (rc == 0) break;
    if (rc == AVERROR_EOF) return false;
    if (rc != AVERROR(EAGAIN)) {
      Log::ErrorS("video: decode error ", AvError(rc), " (", path_, ")");
      return false;
    }
    if (d.draining) return false;
    rc = av_read_frame(d.format, d.packet);
    if (rc < 0) {
      d.draining = true;
      avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    if (d.packet->stream_index == d.stream) rc = avcodec_send_packet(d.codec, d.packet);
    av_packet_unref(d.packet);
    // A damaged packet costs a frame, not the clip; say so once.
    if (rc < 0 && !d.reportedBadPacket) {
      d.reportedBadPacket = true;
      Log::ErrorS("video: skipping a bad packet: ", AvError(rc), " (", path_, ")");
    }
  }
  std::int64_t ticks = d.pending->best_effort_timestamp;
  if (ticks == AV_NOPTS_VALUE) {
    // No timestamp at all: place it one frame gap after the current one.
    d.pendingTime = frameNumber_ < 0 ? 0.0 : frameTime_ + d.lastGap;
    return true;
  }
  if (d.firstTicks == AV_NOPTS_VALUE) d.firstTicks = ticks;
  d.pendingTime = d.Seconds(ticks);
  return true;
}

// Moves every frame that is due by the clock into `shown`, converts only the last of them.
void VideoDecoder::Present() {
  Impl& d = *impl_;
  bool moved = false;
  while (d.hasPending && d.pendingTime <= clock_ + d.dueSlack) {
    if (frameNumber_ >= 0) d.lastGap = d.pendingTime - frameTime_;
    av_frame_unref(d.shown);
    av_frame_move_ref(d.shown, d.pending);
    frameTime_ = d.pendingTime;
    ++frameNumber_;
    moved = true;
    d.hasPending = DecodeNext();
  }
  if (d.hasPending) {
    frameEnd_ = d.pendingTime;
  } else {
    const std::int64_t ticks = FrameDurationTicks(d.shown);
    const double own = static_cast<double>(ticks) * d.timeBase.num / d.timeBase.den;
    double length = ticks > 0 ? own : d.lastGap;
    if (length <= 0) length = std::max(0.0, duration_ - frameTime_);  // a one-frame clip
    frameEnd_ = frameTime_ + length;
  }
  hasNewFrame_ = moved;
  if (moved) {
    const AVFrame* f = d.shown;
    d.scaler = sws_getCachedContext(d.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                    width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                    nullptr);
    if (d.scaler == nullptr) {
      Fail("cannot convert frames of this pixel format");
      return;
    }
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    std::uint8_t* planes[4] = {rgba_.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {Pitch(), 0, 0, 0};
    sws_scale(d.scaler, f->data, f->linesize, 0, f->height, planes, pitches);
  }
  if (!d.hasPending && clock_ + d.dueSlack >= frameEnd_) finished_ = true;
}

void VideoDecoder::Advance(double seconds) {
  hasNewFrame_ = false;
  if (!impl_ || finished_) return;
  clock_ += seconds;
  Present();
}

}  // namespace eng
