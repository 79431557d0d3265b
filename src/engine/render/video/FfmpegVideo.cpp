// The video module: FFmpeg decoding behind the plain-C table of VideoModule.hpp. Built as its
// own shared object and loaded only when a clip plays.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "engine/render/VideoModule.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

// Owns every FFmpeg object of one clip. Frames pass from `pending` to `shown`, so the engine can
// look one frame ahead while the current one stays available for conversion.
struct SheepishVideoClip {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* pending = nullptr;  // decoded ahead, not yet due
  AVFrame* shown = nullptr;    // the current frame, before conversion
  int stream = -1;
  bool draining = false;  // the demuxer is empty; the codec is being flushed
  bool reportedBadPacket = false;
  SheepishVideoLog log = nullptr;
  void* context = nullptr;

  // These calls accept null members, so a clip abandoned halfway through Open can be deleted the
  // same way as a complete one.
  ~SheepishVideoClip() {
    sws_freeContext(scaler);
    av_frame_free(&pending);
    av_frame_free(&shown);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
  void Log(const std::string& line) const {
    if (log != nullptr) log(context, line.c_str());
  }
};

namespace {

// Logs before deleting, because the log callback and its context live in the clip. Returns null so
// that Open can fail in one statement; the caller must not touch the clip afterwards.
SheepishVideoClip* Fail(SheepishVideoClip* clip, const std::string& line) {
  clip->Log(line);
  delete clip;
  return nullptr;
}

SheepishVideoClip* Open(const char* path, SheepishVideoInfo* info, SheepishVideoLog log, void* context) {
  // This level applies to FFmpeg as a whole, not to this clip alone.
  av_log_set_level(AV_LOG_ERROR);
  auto* d = new (std::nothrow) SheepishVideoClip;
  if (d == nullptr) return nullptr;
  d->log = log;
  d->context = context;
  *info = {};
  int rc = avformat_open_input(&d->format, path, nullptr, nullptr);
  if (rc < 0) return Fail(d, "cannot open clip: " + AvError(rc));
  if ((rc = avformat_find_stream_info(d->format, nullptr)) < 0) return Fail(d, "cannot read clip: " + AvError(rc));
  const AVCodec* decoder = nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  // A missing stream is told apart from a missing decoder, which also comes back as a negative
  // index, so the log names the right cause.
  if (d->stream == AVERROR_STREAM_NOT_FOUND) return Fail(d, "clip has no video stream");
  if (d->stream < 0 || decoder == nullptr) return Fail(d, "no decoder for the clip's video codec");
  const AVStream* stream = d->format->streams[d->stream];
  d->codec = avcodec_alloc_context3(decoder);
  if (d->codec == nullptr || avcodec_parameters_to_context(d->codec, stream->codecpar) < 0 ||
      avcodec_open2(d->codec, decoder, nullptr) < 0)
    return Fail(d, "cannot open the video decoder " + std::string(decoder->name));
  info->width = d->codec->width;
  info->height = d->codec->height;
  if (info->width <= 0 || info->height <= 0) return Fail(d, "clip has no frame size");
  info->timeBaseNum = stream->time_base.num;
  info->timeBaseDen = stream->time_base.den;
  // The container's duration counts in AV_TIME_BASE units (5000000 is 5 s), the stream's in its
  // own time base. If neither is known, the zero set at the start stays.
  if (d->format->duration != AV_NOPTS_VALUE) {
    info->duration = static_cast<double>(d->format->duration) / AV_TIME_BASE;
  } else if (stream->duration != AV_NOPTS_VALUE) {
    info->duration = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
  }
  d->packet = av_packet_alloc();
  d->pending = av_frame_alloc();
  d->shown = av_frame_alloc();
  if (d->packet == nullptr || d->pending == nullptr || d->shown == nullptr) return Fail(d, "out of memory");
  return d;
}

void Close(SheepishVideoClip* clip) { delete clip; }

// Asks the codec for a frame first and reads more of the file only when it answers EAGAIN. One
// packet need not give one frame, so the loop goes on until a frame comes out or the stream ends.
// At EAGAIN the codec has room for input, so the packet sent next is not turned away for lack of
// it.
int Decode(SheepishVideoClip* clip, int64_t* ticks) {
  SheepishVideoClip& d = *clip;
  for (;;) {
    int rc = avcodec_receive_frame(d.codec, d.pending);
    if (rc == 0) break;
    if (rc == AVERROR_EOF) return 0;
    if (rc != AVERROR(EAGAIN)) {
      d.Log("decode error " + AvError(rc));
      return 0;
    }
    // The codec has had its flush and still wants input, so nothing more can come.
    if (d.draining) return 0;
    rc = av_read_frame(d.format, d.packet);
    if (rc < 0) {
      // Any read failure is handled as the end of the file. The null packet makes the codec
      // release the frames it still holds for reordering; without it the clip would lose its last
      // pictures.
      d.draining = true;
      avcodec_send_packet(d.codec, nullptr);
      continue;
    }
    // Packets of other streams, such as audio, are dropped; `rc` then keeps the successful read
    // result and is not reported as bad.
    if (d.packet->stream_index == d.stream) rc = avcodec_send_packet(d.codec, d.packet);
    // The same packet is filled again by the next read, so its data must be released on every
    // pass, whether or not it was sent.
    av_packet_unref(d.packet);
    // A damaged packet costs a frame, not the clip; say so once.
    if (rc < 0 && !d.reportedBadPacket) {
      d.reportedBadPacket = true;
      d.Log("skipping a bad packet: " + AvError(rc));
    }
  }
  // FFmpeg's estimate from the frame's timestamps, which can fill in for a missing presentation
  // time.
  const std::int64_t best = d.pending->best_effort_timestamp;
  *ticks = best == AV_NOPTS_VALUE ? std::numeric_limits<int64_t>::min() : best;
  return 1;
}

// The old picture is released first because the move overwrites its target without freeing it. The
// move hands over the buffers without copying pixels and leaves `pending` blank for the next
// Decode.
void Take(SheepishVideoClip* clip) {
  av_frame_unref(clip->shown);
  av_frame_move_ref(clip->shown, clip->pending);
}

int64_t ShownDuration(const SheepishVideoClip* clip) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
  // The frame's duration field has a different name on either side of this libavutil version.
  // Negative values become 0, which callers read as not stated.
  return std::max<int64_t>(0, clip->shown->duration);
#else
  return std::max<int64_t>(0, clip->shown->pkt_duration);
#endif
}

int Convert(SheepishVideoClip* clip, uint8_t* rgba, int width, int height, int pitch) {
  const AVFrame* f = clip->shown;
  // The scaler is reused while sizes and pixel format stay the same and rebuilt when they change,
  // so a clip that changes resolution midway still fills the same output size.
  clip->scaler = sws_getCachedContext(clip->scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                      width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (clip->scaler == nullptr) return 0;
  // RGBA is packed, so only the first plane and pitch are used.
  std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  int pitches[4] = {pitch, 0, 0, 0};
  sws_scale(clip->scaler, f->data, f->linesize, 0, f->height, planes, pitches);
  return 1;
}

// Filled by position, so the order must match the fields of SheepishVideoApi.
const SheepishVideoApi kApi = {SHEEPISH_VIDEO_API_VERSION, Open, Close, Decode, Take, ShownDuration, Convert};

}  // namespace

// The name must equal SHEEPISH_VIDEO_ENTRY, which the engine looks up with dlsym; C linkage keeps
// it unmangled and default visibility keeps it exported.
extern "C" __attribute__((visibility("default"))) const SheepishVideoApi* sheepish_video_api() { return &kApi; }
