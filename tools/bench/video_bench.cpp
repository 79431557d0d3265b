#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/VideoDecoder.hpp"

// Cost of one 30 fps step of the splash clip: demux, VP9 decode and conversion to RGBA.
static void BM_SplashFrameStep(benchmark::State& state) {
  const std::string path = std::string(SHEEPISH_SOURCE_DATA_DIR) + "/Video/splash.webm";
  eng::VideoDecoder decoder;
  if (!decoder.Open(path)) {
    state.SkipWithError("splash clip not found");
    return;
  }
  for (auto _ : state) {
    decoder.Advance(1.0 / 30);
    if (decoder.Finished()) {
      state.PauseTiming();
      decoder.Open(path);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(decoder.CurrentFrame().data());
  }
}
BENCHMARK(BM_SplashFrameStep)->Unit(benchmark::kMicrosecond);
