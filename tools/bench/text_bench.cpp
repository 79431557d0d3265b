#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/RichText.hpp"
#include "engine/text/TextLayout.hpp"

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

namespace {

// Text that tests the line breaker: one word with no break, a line of short words, CJK with
// punctuation, and deep colour nesting (a run per character). Laid out into a 400-pixel box
// with a measure of 8 pixels a byte, so the figure is the breaker's own. Items are characters:
// time per item must stay flat from 1 KB to 1 MB.
std::string LayoutText(int kind, size_t bytes) {
  std::string out;
  switch (kind) {
    case 0:
      out.assign(bytes, 'w');
      break;
    case 1:
      while (out.size() < bytes) out += "wool sheep ";
      break;
    case 2:
      while (out.size() < bytes) out += "小羊跳过了栅栏，";
      break;
    default:
      while (out.size() < bytes) out += "<color=red>a<color=#00FF00>b";
      for (size_t open = out.size() / 29; open > 0; --open) out += "</color></color>";
      break;
  }
  return out;
}

void BM_TextLayoutPerCharacter(benchmark::State& state) {
  const std::string markup = LayoutText(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
  eng::TextMetrics metrics;
  metrics.width = [](std::string_view text, int) { return static_cast<int>(text.size()) * 8; };
  int64_t characters = 0;
  for (char c : markup) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  for (auto _ : state) {
    const auto runs = eng::RichText::Parse(markup, 20, eng::TextColor{});
    benchmark::DoNotOptimize(eng::TextLayout::Layout(runs, 400, eng::TextAlign::Left, metrics));
  }
  state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_TextLayoutPerCharacter)
    ->ArgsProduct({{0, 1, 2, 3}, {1 << 10, 1 << 14, 1 << 18, 1 << 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
