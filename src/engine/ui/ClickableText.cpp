/*
 * Makes character ranges of a label coloured and tappable. For display, the markup is parsed into
 * runs, cut where ranges begin and end, and written back with colour tags. For input, a screen
 * point becomes a pixel of the text picture, then a character index in the tag-free text, then a
 * range; a tap fires when press and lift give the same range. Ranges count code points while
 * string searches work in bytes, so small helpers convert between the two.
 */
#include "engine/ui/ClickableText.hpp"

#include <cstdio>

#include "engine/text/RichText.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {
namespace {

// A colour no tag produces from a name, marking "the label's own colour" in parsed runs.
constexpr TextColor kBaseColor{1, 2, 3, 4};

std::string Hex(const Color& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
  return buf;
}
std::string Hex(const TextColor& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

std::string Substring(std::string_view text, int start, int length) {
  std::string out;
  size_t pos = 0;
  for (int i = 0; pos < text.size() && i < start + length; ++i) {
    const size_t at = pos;
    utf8::Next(text, pos);
    if (i >= start) out.append(text.substr(at, pos - at));
  }
  return out;
}

int CodePointsBefore(std::string_view text, size_t byteOffset) {
  int n = 0;
  for (size_t pos = 0; pos < byteOffset && pos < text.size(); ++n) utf8::Next(text, pos);
  return n;
}

}  // namespace

void ClickableText::AddRange(int start, int length, Color color, PhraseCallback callback) {
  ranges_.push_back({start, length, color, std::move(callback)});
}

// Where ranges overlap, the one added first wins. ColoredMarkup looks ranges up by the same rule,
// so the colour shown matches the callback fired.
int ClickableText::RangeAt(int index) const {
  if (index < 0) return -1;
  for (size_t i = 0; i < ranges_.size(); ++i)
    if (index >= ranges_[i].start && index < ranges_[i].start + ranges_[i].length) return static_cast<int>(i);
  return -1;
}

std::string ClickableText::DisplayMarkup() const { return ColoredMarkup(text, richText, ranges_); }

std::string ClickableText::ColoredMarkup(std::string_view markup, bool rich, const std::vector<Range>& ranges) {
  if (ranges.empty()) return rich ? std::string(markup) : EscapeTags(std::string(markup));
  // Size 0 and kBaseColor stand for no tag: outside the ranges, a run that still has both is
  // written bare and keeps the label's own style.
  std::vector<TextRun> runs =
      rich ? RichText::Parse(markup, 0, kBaseColor) : std::vector<TextRun>{{std::string(markup), 0, kBaseColor}};
  auto rangeOf = [&](int index) {
    for (size_t i = 0; i < ranges.size(); ++i)
      if (index >= ranges[i].start && index < ranges[i].start + ranges[i].length) return static_cast<int>(i);
    return -1;
  };
  std::string out;
  auto emit = [&](const TextRun& run, int range, const std::string& piece) {
    if (piece.empty()) return;
    const bool sized = run.size > 0;
    const bool colored = range >= 0 || !(run.color == kBaseColor);
    if (sized) out += "<size=" + std::to_string(run.size) + ">";
    if (colored) out += "<color=" + (range >= 0 ? Hex(ranges[range].color) : Hex(run.color)) + ">";
    out += rich ? piece : EscapeTags(piece);
    if (colored) out += "</color>";
    if (sized) out += "</size>";
  };
  int index = 0;
  for (const TextRun& run : runs) {
    std::string piece;
    // Matches no range number and not -1 either, so a run's first character always starts a fresh
    // piece.
    int current = -2;
    // index carries on from run to run, since ranges count over the whole text. With one range at
    // start 1, length 2, the run abcde is emitted as a, bc and de.
    for (size_t pos = 0; pos < run.text.size(); ++index) {
      const size_t at = pos;
      utf8::Next(run.text, pos);
      const int r = rangeOf(index);
      if (r != current) {
        emit(run, current, piece);
        piece.clear();
        current = r;
      }
      piece.append(run.text, at, pos - at);
    }
    emit(run, current, piece);
  }
  return out;
}

int ClickableText::CharIndexAt(const TextLayoutResult& layout, std::string_view plain, Vec2 pixel,
                               const TextMetrics& metrics) {
  size_t cursor = 0;
  for (const TextLine& line : layout.lines) {
    const bool onLine = pixel.y >= line.y && pixel.y < line.y + line.height;
    for (const TextPiece& piece : line.pieces) {
      // Searched even for lines the point is not on, so that cursor moves past earlier text and a
      // repeated word matches its own occurrence.
      const size_t at = plain.find(piece.text, cursor);
      if (at == std::string_view::npos) continue;
      cursor = at + piece.text.size();
      if (!onLine || pixel.x < piece.x || pixel.x >= piece.x + piece.width) continue;
      for (size_t pos = 0; pos < piece.text.size();) {
        const size_t start = pos;
        utf8::Next(piece.text, pos);
        // Measures the whole prefix rather than adding up single characters, so kerning is
        // counted. With piece.x 10 and prefix widths 8 and 15, x 20 falls on the second character,
        // which spans 18 to 25.
        const int right = piece.x + metrics.width(std::string_view(piece.text).substr(0, pos), piece.size);
        if (pixel.x < right) return CodePointsBefore(plain, at + start);
      }
      return CodePointsBefore(plain, at + piece.text.size()) - 1;
    }
    if (onLine) return -1;
  }
  return -1;
}

int ClickableText::CharIndexAt(Vec2 screen) {
  UiSystem* ui = UiSystem::Current();
  if (!ui || shownMarkup_.empty()) return -1;
  // With the rectangle at x 100 and density 2, screen x 130 becomes picture pixel 60.
  const Vec2 pixel{(screen.x - shownRect_.x) * shownDensity_, (screen.y - shownRect_.y) * shownDensity_};
  const TextLayoutResult layout = ui->Text().Layout(shownMarkup_, shownStyle_);
  const std::string plain = RichText::PlainText(shownMarkup_);
  return CharIndexAt(layout, plain, pixel, ui->Text().Metrics(shownStyle_.lang));
}

void ClickableText::OnPointerDown(const PointerEvent& e) { downRange_ = RangeAt(CharIndexAt(e.position)); }

void ClickableText::OnPointerUp(const PointerEvent& e) {
  const int range = downRange_;
  downRange_ = -1;
  if (range < 0 || RangeAt(CharIndexAt(e.position)) != range) return;
  const Range r = ranges_[range];  // a copy: the callback may change the ranges
  // The phrase is cut from the tag-free text when richText is on, because range positions leave
  // tags out.
  if (r.callback) r.callback(Substring(richText ? RichText::PlainText(text) : text, r.start, r.length));
}

}  // namespace eng
