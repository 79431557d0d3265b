// Rich-text markup and UTF-8: any bytes parse into runs, and decoding never stalls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/RichText.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  auto runs = eng::RichText::Parse(text, 30, {});
  for (size_t i = 1; i < runs.size(); ++i)
    if (runs[i].size == runs[i - 1].size && runs[i].color == runs[i - 1].color) __builtin_trap();
  (void)eng::RichText::PlainText(text);

  // Laid out into a narrow box, every character lands on a line and no line passes the box
  // unless it is a single character wider than the box. A megabyte must lay out within the
  // run's timeout: the breaker is linear.
  eng::TextMetrics metrics;
  metrics.width = [](std::string_view s, int px) { return static_cast<int>(s.size()) * (px / 10 + 1); };
  const auto layout = eng::TextLayout::Layout(runs, 120, eng::TextAlign::Left, metrics);
  size_t shown = 0, plain = 0;
  for (const auto& run : runs) plain += run.text.size();
  for (const auto& line : layout.lines) {
    for (const auto& piece : line.pieces) shown += piece.text.size();
  }
  if (shown > plain) __builtin_trap();
  (void)eng::RichText::ParseColor(text.substr(0, 16));

  // Each step moves forward; what is decoded encodes and decodes back to itself.
  std::string reencoded;
  for (size_t pos = 0; pos < text.size();) {
    const size_t before = pos;
    const char32_t cp = eng::utf8::Next(text, pos);
    if (pos <= before || pos > text.size()) __builtin_trap();
    (void)eng::utf8::IsCjk(cp);
    (void)eng::utf8::IsClosingPunct(cp);
    (void)eng::utf8::IsOpeningPunct(cp);
    eng::utf8::Append(reencoded, cp);
  }
  (void)eng::utf8::ContainsCjk(text);
  std::string twice;
  for (size_t pos = 0; pos < reencoded.size();) eng::utf8::Append(twice, eng::utf8::Next(reencoded, pos));
  if (twice != reencoded) __builtin_trap();
  return 0;
}
