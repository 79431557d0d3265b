#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/RichText.hpp"

namespace {

// Texts a translator's typo or a hostile file can produce. Parsing must stay linear in the
// length: bytes per second should hold steady as the text grows 16 times.
std::string Hostile(int kind, int n) {
  switch (kind) {
    case 0:
      return std::string(static_cast<size_t>(n), '<');  // no '>' anywhere
    case 1:
      return std::string(static_cast<size_t>(n), '<') + ">";  // one '>' at the very end
    default: {
      std::string out;  // deep matched nesting
      for (int i = 0; i < n / 16; ++i) out += "<size=12>";
      out += "x";
      for (int i = 0; i < n / 16; ++i) out += "</size>";
      return out;
    }
  }
}

void BM_RichTextParseHostile(benchmark::State& state) {
  const std::string markup = Hostile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(eng::RichText::Parse(markup, 20, eng::TextColor{}));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * markup.size()));
}
BENCHMARK(BM_RichTextParseHostile)
    ->ArgsProduct({{0, 1, 2}, {1 << 12, 1 << 14, 1 << 16}})
    ->Unit(benchmark::kMicrosecond);

// A shop label as the screens have it, for scale.
void BM_RichTextParseLabel(benchmark::State& state) {
  const std::string markup = "<size=40>第<color=yellow>12</color>关</size> <color=#FF8000>已解锁</color>";
  for (auto _ : state) benchmark::DoNotOptimize(eng::RichText::Parse(markup, 20, eng::TextColor{}));
}
BENCHMARK(BM_RichTextParseLabel);

}  // namespace
