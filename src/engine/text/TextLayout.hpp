#pragma once
// Line breaking and placement of styled runs, independent of any font so it can be tested
// with a fake measure. SDL_ttf's own wrapping splits Latin words and lets a line start with
// CJK punctuation, so every label goes through this instead.
//
// Breaking rules: lines break at spaces and between CJK characters, and at line feeds. A line
// never starts with closing punctuation (，。！」 …, also , . ! ) in mixed text) and never ends
// with opening punctuation (（「《 …): the neighbouring character moves down with it. A Latin
// word is never split unless it alone is wider than the line; then it is cut at the last
// character that fits, so a label never draws outside its box. Spaces at a wrap are dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/EnumTable.hpp"
#include "engine/text/RichText.hpp"

namespace eng {

SHEEPISH_ENUM(TextAlign, int, Left, Center, Right);

struct TextMetrics {
  // Advance width in pixels of a UTF-8 string drawn at the given size. Required.
  std::function<int(std::string_view utf8, int size)> width;
  // Distance between baselines and the baseline's depth below a line's top, in pixels, for a
  // size. When left empty: 1.2 × size and 0.8 × size, rounded up.
  std::function<int(int size)> lineHeight;
  std::function<int(int size)> ascent;
};

// A stretch of one style on one line, placed relative to the text's top-left corner.
struct TextPiece {
  std::string text;
  int size = 0;
  TextColor color;
  int x = 0;
  int width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  int y = 0;         // top, pixels
  int width = 0;     // of the pieces, after dropping wrap spaces
  int height = 0;    // the tallest size's line height
  int baseline = 0;  // below y
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  int width = 0;   // the box: the wrap width, or the widest line when not wrapping
  int height = 0;  // sum of line heights
};

class TextLayout {
 public:
  // maxWidth 0 disables wrapping; only line feeds then start new lines.
  static TextLayoutResult Layout(const std::vector<TextRun>& runs, int maxWidth, TextAlign align,
                                 const TextMetrics& metrics);
};

}  // namespace eng
