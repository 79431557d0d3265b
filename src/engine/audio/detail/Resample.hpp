#pragma once
// Pitch by resampling: playing a clip at pitch p reads p source frames per output frame, so it
// sounds p times higher and lasts 1/p as long. Linear interpolation between neighbouring frames.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace eng {

// Streams from interleaved `source` (frames of `channels` samples) into `out`, starting at
// `position` (in source frames, fractional) and advancing it by `step` per output frame, so a
// caller can feed one buffer after another and change the step between buffers. When `loop`,
// the read wraps to the start; otherwise, once the source is used up, the rest of `out` is
// filled with silence. Returns the number of output frames that carry sound.
size_t ResampleInto(std::span<const int16_t> source, int channels, double step, bool loop, double& position,
                    std::span<int16_t> out);

// The whole of `samples` played once at `pitch`: about frames / pitch output frames.
std::vector<int16_t> Resample(std::span<const int16_t> samples, int channels, double pitch);

}  // namespace eng
