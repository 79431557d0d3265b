#include "engine/render/VideoDecoder.hpp"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

#include "engine/platform/detail/ModuleSearch.hpp"
#include "engine/render/detail/VideoModule.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

#ifndef __EMSCRIPTEN__
constexpr const char* kModuleFile = "libsheepish_video.so";
#endif
constexpr std::int64_t kNoTicks = std::numeric_limits<std::int64_t>::min();

// Loads the module on first use and keeps it (a clip may be played again). A failure is
// retried at the next clip.
const SheepishVideoApi* LoadModule(std::string& why) {
#ifdef __EMSCRIPTEN__
  // A page loads no native modules: the browser build plays no clip (the splash is skipped).
  why = "the browser build has no video decoder";
  return nullptr;
#else
  return OpenModule<SheepishVideoApi>(VideoDecoder::kModuleEnvVar, kModuleFile, SHEEPISH_VIDEO_ENTRY, "video",
                                      SHEEPISH_VIDEO_API_VERSION, why);
#endif
}

// The module's lines carry no path; the context is the clip's.
void LogFromModule(void* context, const char* line) {
  Log::ErrorS("video: ", line, " (", static_cast<const std::string*>(context)->c_str(), ")");
}

}  // namespace

struct VideoDecoder::Impl {
  const SheepishVideoApi* api = nullptr;
  SheepishVideoClip* clip = nullptr;
  std::string path;
  double secondsPerTick = 1.0;
  std::int64_t firstTicks = kNoTicks;
  bool hasPending = false;
  double pendingTime = 0.0;  // seconds since the first frame
  double lastGap = 0.0;      // seconds between the two latest frames, for a frame without duration
  // A frame counts as due this long before its timestamp, seconds. Timestamps are rounded to
  // ticks of the time base (WebM: 1 ms, so 30 fps frames sit at 33, 67, 100 ms) and a clock
  // summed from 1/30 s steps drifts; without slack a 30 fps renderer would skip every third frame.
  double dueSlack = 1e-6;

  ~Impl() {
    if (clip != nullptr) api->close(clip);
  }

  double Seconds(std::int64_t ticks) const { return static_cast<double>(ticks - firstTicks) * secondsPerTick; }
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

  std::string why;
  const SheepishVideoApi* api = LoadModule(why);
  if (api == nullptr) {
    Fail("cannot load the video module: " + why);
    return false;
  }
  impl_ = std::make_unique<Impl>();
  Impl& d = *impl_;
  d.api = api;
  d.path = path;
  SheepishVideoInfo info{};
  d.clip = api->open(path.c_str(), &info, LogFromModule, &d.path);
  if (d.clip == nullptr) {
    Close();  // the module has said why
    return false;
  }
  width_ = info.width;
  height_ = info.height;
  duration_ = info.duration;
  d.secondsPerTick = info.timeBaseDen > 0 ? static_cast<double>(info.timeBaseNum) / info.timeBaseDen : 1e-3;
  d.dueSlack = std::clamp(d.secondsPerTick, 1e-6, 1e-3);
  d.hasPending = DecodeNext();
  if (!d.hasPending) {
    Fail("clip has no frames");
    return false;
  }
  Present();
  return impl_ != nullptr;
}

// Decodes the next frame into the module's pending slot. Returns false at the end of the
// clip; a decoder failure is logged by the module and ends the clip.
bool VideoDecoder::DecodeNext() {
  Impl& d = *impl_;
  std::int64_t ticks = kNoTicks;
  if (d.api->decode(d.clip, &ticks) != 1) return false;
  if (ticks == kNoTicks) {
    // No timestamp at all: place it one frame gap after the current one.
    d.pendingTime = frameNumber_ < 0 ? 0.0 : frameTime_ + d.lastGap;
    return true;
  }
  if (d.firstTicks == kNoTicks) d.firstTicks = ticks;
  d.pendingTime = d.Seconds(ticks);
  return true;
}

// Moves every frame that is due by the clock into `shown`, converts only the last of them.
void VideoDecoder::Present() {
  Impl& d = *impl_;
  bool moved = false;
  while (d.hasPending && d.pendingTime <= clock_ + d.dueSlack) {
    if (frameNumber_ >= 0) d.lastGap = d.pendingTime - frameTime_;
    d.api->take(d.clip);
    frameTime_ = d.pendingTime;
    ++frameNumber_;
    moved = true;
    d.hasPending = DecodeNext();
  }
  if (d.hasPending) {
    frameEnd_ = d.pendingTime;
  } else {
    const std::int64_t ticks = d.api->shown_duration(d.clip);
    const double own = static_cast<double>(ticks) * d.secondsPerTick;
    double length = ticks > 0 ? own : d.lastGap;
    if (length <= 0) length = std::max(0.0, duration_ - frameTime_);  // a one-frame clip
    frameEnd_ = frameTime_ + length;
  }
  hasNewFrame_ = moved;
  if (moved) {
    rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    if (d.api->convert(d.clip, rgba_.data(), width_, height_, Pitch()) == 0) {
      Fail("cannot convert frames of this pixel format");
      return;
    }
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
