/*
 * Steps through interleaved 16-bit frames at a fractional rate, blending linearly between
 * neighbours, so speed and pitch change together. ResampleInto keeps its read position with the
 * caller, letting successive buffers continue one sound; Resample uses it once for a whole clip.
 */
#include "engine/audio/detail/Resample.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

size_t ResampleInto(std::span<const int16_t> source, int channels, double step, bool loop, double& position,
                    std::span<int16_t> out) {
  const size_t ch = static_cast<size_t>(std::max(channels, 1));
  const size_t frames = source.size() / ch;
  const size_t outFrames = out.size() / ch;
  const double length = static_cast<double>(frames);
  size_t written = 0;
  while (written < outFrames && frames > 0) {
    if (position >= length) {
      if (!loop) break;
      // Keeps the overshoot so the seam stays in time: position 100.5 in a 100-frame clip resumes
      // at 0.5.
      position = std::fmod(position, length);
    }
    const size_t k = static_cast<size_t>(position);
    const double frac = position - static_cast<double>(k);
    // Past the last frame a loop blends into the first one; a one-shot holds its last value.
    const size_t next = k + 1 < frames ? k + 1 : (loop ? 0 : k);
    for (size_t c = 0; c < ch; ++c) {
      // At position 2.25, samples 100 and 200 give 125.
      const double a = source[k * ch + c];
      const double b = source[next * ch + c];
      out[written * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
    }
    ++written;
    position += step;
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(written * ch), out.end(), int16_t{0});
  return written;
}

std::vector<int16_t> Resample(std::span<const int16_t> samples, int channels, double pitch) {
  const size_t ch = static_cast<size_t>(std::max(channels, 1));
  if (pitch <= 0.0 || samples.size() < ch) return {};
  const double frames = static_cast<double>(samples.size() / ch);
  // One spare frame absorbs rounding in frames / pitch; the count actually produced decides.
  std::vector<int16_t> out((static_cast<size_t>(std::ceil(frames / pitch)) + 1) * ch);
  double position = 0.0;
  const size_t produced = ResampleInto(samples, channels, pitch, false, position, out);
  // Three frames at pitch 2 get room for three, but only positions 0 and 2 are read, so two
  // remain.
  out.resize(produced * ch);
  return out;
}

}  // namespace eng
