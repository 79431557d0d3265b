#pragma once
// Plays a video clip frame by frame against the game clock: the splash movie at start-up.
// Only the first video stream is decoded; audio streams are ignored (the splash is silent).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The decoding itself lives in a module loaded on the first Open (see VideoModule.hpp); when
// it cannot load, Open fails like an unplayable clip and the splash is simply skipped.
class VideoDecoder {
 public:
  // Names the module's file, overriding where it is looked for (tests, odd installs).
  static constexpr const char* kModuleEnvVar = "SHEEPISH_VIDEO_MODULE";

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens a clip and shows its first frame (HasNewFrame() is then true). On any failure
  // (missing file, no video stream, codec not available) one error is logged and the decoder
  // reports Finished() at once. Opening again closes the previous clip.
  bool Open(const std::string& path);
  // Releases the clip; the decoder then reports Finished() (a skipped splash).
  void Close();

  // Moves the playback clock on by `seconds` of game time and decodes up to the frame whose
  // presentation time is the latest one not after the clock. Frames passed over are decoded
  // but not converted.
  void Advance(double seconds);

  bool IsOpen() const;
  // True once the clock has passed the end of the last frame, or the clip could not be played.
  bool Finished() const { return finished_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Length of the clip in seconds as the container states it (0 when unknown).
  double Duration() const { return duration_; }
  // Playback clock in seconds since the first frame.
  double Clock() const { return clock_; }

  // Pixels of the current frame, Width() * Height() * 4 bytes, rows top-down with no padding,
  // bytes in the order R, G, B, A (SDL_PIXELFORMAT_RGBA32, which is ABGR8888 on little-endian).
  // Empty until a frame has been decoded.
  const std::vector<std::uint8_t>& CurrentFrame() const { return rgba_; }
  int Pitch() const { return width_ * 4; }
  // Index in the clip of the current frame (0 for the first), -1 before any frame.
  int FrameNumber() const { return frameNumber_; }
  // Presentation time in seconds of the current frame.
  double FrameTime() const { return frameTime_; }
  // True when the last Open or Advance changed the current frame: upload it only then.
  bool HasNewFrame() const { return hasNewFrame_; }

 private:
  struct Impl;

  bool DecodeNext();
  void Present();
  void Fail(const std::string& message);

  std::unique_ptr<Impl> impl_;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  double duration_ = 0.0;
  double clock_ = 0.0;
  double frameTime_ = 0.0;
  double frameEnd_ = 0.0;
  int frameNumber_ = -1;
  bool hasNewFrame_ = false;
  bool finished_ = true;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace eng
