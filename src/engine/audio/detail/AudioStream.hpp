#pragma once
// A long ogg clip decoded a little at a time while it plays, rather than whole at load: the
// music is 24 s, four megabytes once decoded. Each playing voice owns one stream (its own
// decoder and read position); the mixer's thread pulls from it buffer by buffer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioStream {
 public:
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // What Probe learns of an ogg file without decoding it.
  struct Info {
    std::int64_t frames = 0;  // at the file's own rate
    int rate = 0;
    int channels = 0;
  };
  // False (no log) when `path` is not a readable ogg vorbis file.
  static bool Probe(const std::string& path, Info& info);

  // A stream from the clip's beginning, played out at `outputRate`; null when the file cannot
  // be opened (the caller logs).
  static std::unique_ptr<AudioStream> Open(const std::string& path, int outputRate);

  // Fills `out` (interleaved stereo) with the clip at `pitch`, resampled to the output rate,
  // wrapping to the start when `loop`. Once a one-shot clip ends the rest is silence. Returns
  // the frames that carry sound. Called on the mixer's thread; the decoding happens here.
  size_t Fill(double pitch, bool loop, std::span<int16_t> out);

 private:
  struct Decoder;
  AudioStream() = default;
  // Decodes more frames onto the end of the window; false at the end of the clip.
  bool Decode(bool loop);

  std::unique_ptr<Decoder> decoder_;
  double rateStep_ = 1.0;          // source frames per output frame at pitch 1
  std::vector<int16_t> window_;    // decoded stereo frames not yet passed over
  double position_ = 0.0;          // in source frames, from the window's first frame
  bool ended_ = false;
};

}  // namespace eng
