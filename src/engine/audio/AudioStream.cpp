#include "engine/audio/detail/AudioStream.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace eng {

struct AudioStream::Decoder {
  OggVorbis_File file{};
  bool open = false;
  int channels = 0;
  std::vector<int16_t> raw;  // one read's worth of the file's own frames
  ~Decoder() {
    if (open) ov_clear(&file);
  }
};

namespace {

bool OpenFile(const std::string& path, AudioStream::Info& info, OggVorbis_File& file) {
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  const vorbis_info* vi = ov_info(&file, -1);
  if (vi == nullptr || vi->channels < 1 || vi->rate < 1) {
    ov_clear(&file);
    return false;
  }
  info.rate = static_cast<int>(vi->rate);
  info.channels = vi->channels;
  info.frames = std::max<ogg_int64_t>(0, ov_pcm_total(&file, -1));
  return true;
}

constexpr size_t kDecodeFrames = 2048;  // per refill; a bit more than one mixer buffer

}  // namespace

AudioStream::~AudioStream() = default;

bool AudioStream::Probe(const std::string& path, Info& info) {
  OggVorbis_File file{};
  if (!OpenFile(path, info, file)) return false;
  ov_clear(&file);
  return true;
}

std::unique_ptr<AudioStream> AudioStream::Open(const std::string& path, int outputRate) {
  if (outputRate <= 0) return nullptr;
  std::unique_ptr<AudioStream> stream(new AudioStream);
  stream->decoder_ = std::make_unique<Decoder>();
  Info info;
  if (!OpenFile(path, info, stream->decoder_->file)) return nullptr;
  stream->decoder_->open = true;
  stream->decoder_->channels = info.channels;
  stream->decoder_->raw.resize(kDecodeFrames * static_cast<size_t>(info.channels));
  stream->rateStep_ = static_cast<double>(info.rate) / outputRate;
  // Room for the most one Fill can hold (a 2x-pitch buffer plus one read), so the mixer's
  // thread never allocates.
  stream->window_.reserve(kDecodeFrames * 2 * 4);
  return stream;
}

bool AudioStream::Decode(bool loop) {
  Decoder& d = *decoder_;
  const int frameBytes = static_cast<int>(sizeof(int16_t)) * d.channels;
  const int want = static_cast<int>(d.raw.size() * sizeof(int16_t));
  // A hole (a lost page) is skipped; one rewind at the end of a looping clip.
  for (int attempt = 0; attempt < 4; ++attempt) {
    int section = 0;
    const long got = ov_read(&d.file, reinterpret_cast<char*>(d.raw.data()), want, 0, 2, 1, &section);
    if (got > 0) {
      const long frames = got / frameBytes;
      for (long f = 0; f < frames; ++f) {
        const int16_t* in = d.raw.data() + f * d.channels;
        window_.push_back(in[0]);
        window_.push_back(d.channels > 1 ? in[1] : in[0]);
      }
      return true;
    }
    if (got < 0 && got != OV_HOLE) return false;  // damaged beyond reading: end the clip
    if (got == OV_HOLE) continue;
    // The end: a looping clip carries on from the start, the window running on across the seam.
    if (!loop || ov_pcm_seek(&d.file, 0) != 0) return false;
  }
  return false;
}

size_t AudioStream::Fill(double pitch, bool loop, std::span<int16_t> out) {
  const size_t frames = out.size() / 2;
  const double step = rateStep_ * pitch;
  size_t produced = 0;
  for (; produced < frames && !ended_; ++produced) {
    size_t at = static_cast<size_t>(position_);
    // The frame after `at` is needed to interpolate; at the very end the last one repeats.
    while (!ended_ && window_.size() / 2 < at + 2) {
      if (!Decode(loop)) ended_ = true;
    }
    const size_t have = window_.size() / 2;
    if (at >= have) {
      ended_ = true;
      break;
    }
    const size_t next = std::min(at + 1, have - 1);
    const double t = position_ - static_cast<double>(at);
    for (int c = 0; c < 2; ++c) {
      const double a = window_[at * 2 + c], b = window_[next * 2 + c];
      out[produced * 2 + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
    position_ += step;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(produced * 2), out.end(), int16_t{0});
  // Drop what has been passed over, keeping the frame under the read position.
  const size_t passed = std::min(static_cast<size_t>(position_), window_.size() / 2);
  if (passed > 0) {
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(passed * 2));
    position_ -= static_cast<double>(passed);
  }
  return produced;
}

}  // namespace eng
