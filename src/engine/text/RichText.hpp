#pragma once
// Rich-text markup used by every label: <size=N>…</size> (N in pixels) and
// <color=name|#RRGGBB|#RRGGBBAA>…</color>, nestable. Anything that is not a well-formed,
// matched tag is shown as typed, so a translator's typo stays visible instead of eating text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const TextColor&, const TextColor&) = default;
};

// A stretch of text in one style. Line feeds stay inside the text; the layout breaks on them.
struct TextRun {
  std::string text;
  int size = 0;  // pixels
  TextColor color;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
 public:
  // Splits markup into styled runs; neighbouring runs always differ in style.
  static std::vector<TextRun> Parse(std::string_view markup, int baseSize, TextColor baseColor);

  // "red", "#FF8000", "#FF800080" (case-insensitive); nullopt for anything else.
  static std::optional<TextColor> ParseColor(std::string_view value);

  // The markup with every matched tag removed: what the reader sees.
  static std::string PlainText(std::string_view markup);
};

}  // namespace eng
