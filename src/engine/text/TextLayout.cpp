#include "engine/text/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.hpp"
#include "engine/text/Utf8.hpp"

namespace eng {
namespace {

enum class CharClass { Word, Cjk, Space, LineFeed };

struct Glyph {
  char32_t cp = 0;
  CharClass cls = CharClass::Word;
  size_t run = 0;  // style: index into the runs
  std::string_view bytes;  // into the run's text, which outlives the layout
};

CharClass Classify(char32_t cp) {
  if (cp == U'\n') return CharClass::LineFeed;
  if (cp == U' ' || cp == U'\t') return CharClass::Space;
  if (utf8::IsCjk(cp)) return CharClass::Cjk;
  return CharClass::Word;
}

std::vector<Glyph> Flatten(const std::vector<TextRun>& runs) {
  std::vector<Glyph> glyphs;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t begin = pos;
      const char32_t cp = utf8::Next(text, pos);
      if (cp == U'\r') continue;  // a CR/LF pair breaks once
      glyphs.push_back(Glyph{cp, Classify(cp), r, std::string_view(text).substr(begin, pos - begin)});
    }
  }
  return glyphs;
}

// Whether a line may break between two neighbouring characters of one paragraph.
bool CanBreakBetween(const Glyph& prev, const Glyph& cur) {
  if (cur.cls == CharClass::Space) return false;  // spaces hang on the word before them
  if (utf8::IsClosingPunct(cur.cp)) return false;
  if (prev.cls == CharClass::Space) return true;
  if (prev.cls == CharClass::Word && cur.cls == CharClass::Word) return false;
  return !utf8::IsOpeningPunct(prev.cp);
}

// An unbreakable stretch of glyphs [begin, end) whose last `spaces` glyphs are spaces that
// vanish when the line wraps after it.
struct Unit {
  size_t begin = 0, end = 0, spaces = 0;
  size_t CoreEnd() const { return end - spaces; }
};

class Breaker {
 public:
  Breaker(const std::vector<TextRun>& runs, int maxWidth, const TextMetrics& m)
      : runs_(runs), glyphs_(Flatten(runs)), maxWidth_(maxWidth), m_(m) {}

  // A line feed ends the current line and the end of the text ends the last one, so "a\n" gives
  // two lines, the second empty. Empty text gives none. The result is moved out, so a Breaker runs
  // once.
  TextLayoutResult Run() {
    size_t i = 0;
    while (i < glyphs_.size()) {
      if (glyphs_[i].cls == CharClass::LineFeed) {
        FinishLine(glyphs_[i].run);
        ++i;
        continue;
      }
      Unit u = NextUnit(i);
      i = u.end;
      Place(u);
    }
    if (!glyphs_.empty()) FinishLine(glyphs_.back().run);
    return std::move(result_);
  }

 private:
  // Takes glyphs from begin up to the next allowed break. "hello, 世界" gives "hello, " with one
  // trailing space, then "世" and "界".
  Unit NextUnit(size_t begin) const {
    size_t end = begin + 1;
    while (end < glyphs_.size() && glyphs_[end].cls != CharClass::LineFeed &&
           !CanBreakBetween(glyphs_[end - 1], glyphs_[end])) {
      ++end;
    }
    size_t spaces = 0;
    while (spaces < end - begin && glyphs_[end - 1 - spaces].cls == CharClass::Space) ++spaces;
    return Unit{begin, end, spaces};
  }

  // Every measure here is of at most about a line's worth of glyphs (WidthUpTo), so a word of
  // a million letters costs a million glyphs' work, not a million lines of it.
  void Place(Unit u) {
    for (;;) {
      const bool wraps = maxWidth_ > 0;
      if (!wraps) {
        line_.push_back(u);
        lineX_ += Width(u.begin, u.end);
        return;
      }
      const int core = WidthUpTo(u.begin, u.CoreEnd(), maxWidth_);
      if (!line_.empty() && lineX_ + core > maxWidth_) {
        FinishLine(glyphs_[u.begin].run);
      }
      if (line_.empty() && core > maxWidth_) {
        // Wider than the whole line on its own: cut it where it stops fitting.
        const size_t cut = LastFit(u.begin, u.CoreEnd());
        if (cut < u.CoreEnd()) {
          line_.push_back(Unit{u.begin, cut, 0});
          FinishLine(glyphs_[u.begin].run);
          u.begin = cut;
          continue;
        }
      }
      line_.push_back(u);
      lineX_ += Width(u.begin, u.end);
      return;
    }
  }

  // The width of [begin, end), or some width past `limit` once it is clear the stretch is
  // wider: prefixes of doubling length are measured until one passes the limit.
  int WidthUpTo(size_t begin, size_t end, int limit) const {
    for (size_t take = 16;; take *= 2) {
      if (take >= end - begin) return Width(begin, end);
      const int w = Width(begin, begin + take);
      if (w > limit) return w;
    }
  }

  // The end of the longest stretch from `begin` (at least one glyph) that fits the line. The
  // fit is searched over a prefix just past the line's width, so each cut costs a line's work.
  size_t LastFit(size_t begin, size_t end) const {
    size_t bound = begin + 1;
    for (size_t take = 16; bound < end; take *= 2) {
      bound = std::min(end, begin + take);
      if (Width(begin, bound) > maxWidth_) break;
    }
    size_t lo = begin + 1, hi = bound;  // [begin, lo) fits (or is the one glyph a line must hold)
    while (lo < hi) {
      const size_t mid = lo + (hi - lo + 1) / 2;
      if (Width(begin, mid) <= maxWidth_) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }

  int Size(size_t run) const { return runs_[run].size; }

  // Width of glyphs [begin, end), measured in stretches of one style.
  int Width(size_t begin, size_t end) const {
    int w = 0;
    std::string text;
    for (size_t i = begin; i < end; ++i) {
      text += glyphs_[i].bytes;
      if (i + 1 == end || glyphs_[i + 1].run != glyphs_[i].run) {
        w += m_.width(text, Size(glyphs_[i].run));
        text.clear();
      }
    }
    return w;
  }

  int LineHeight(int size) const {
    return m_.lineHeight ? m_.lineHeight(size) : static_cast<int>(std::ceil(size * 1.2));
  }
  int Ascent(int size) const { return m_.ascent ? m_.ascent(size) : static_cast<int>(std::ceil(size * 0.8)); }

  // Closes the current line; `styleRun` sizes an empty line.
  void FinishLine(size_t styleRun) {
    // Only the last unit loses its spaces; those between earlier units are part of the line.
    if (!line_.empty()) line_.back().end = line_.back().CoreEnd();
    TextLine out;
    out.y = result_.height;
    for (const Unit& u : line_) {
      for (size_t i = u.begin; i < u.end; ++i) {
        const Glyph& g = glyphs_[i];
        const TextRun& run = runs_[g.run];
        // pieceRun_ still holds a value from the previous line, so the empty check has to come
        // first.
        if (out.pieces.empty() || pieceRun_ != g.run) {
          out.pieces.push_back(TextPiece{"", run.size, run.color, 0, 0});
          pieceRun_ = g.run;
        }
        out.pieces.back().text += g.bytes;
      }
    }
    // The tallest size sets both values, so mixed sizes can share a baseline. With the default
    // metrics, sizes 20 and 40 give a height of 48 and a baseline of 32.
    for (TextPiece& p : out.pieces) {
      p.x = out.width;
      p.width = m_.width(p.text, p.size);
      out.width += p.width;
      out.height = std::max(out.height, LineHeight(p.size));
      out.baseline = std::max(out.baseline, Ascent(p.size));
    }
    // A blank line has no glyph to measure, so it takes its height from the run that ended it.
    if (out.pieces.empty()) {
      out.height = LineHeight(Size(styleRun));
      out.baseline = Ascent(Size(styleRun));
    }
    result_.height += out.height;
    result_.lines.push_back(std::move(out));
    line_.clear();
    lineX_ = 0;
  }

  const std::vector<TextRun>& runs_;
  std::vector<Glyph> glyphs_;
  int maxWidth_;
  const TextMetrics& m_;
  std::vector<Unit> line_;
  int lineX_ = 0;
  size_t pieceRun_ = 0;
  TextLayoutResult result_;
};

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, int maxWidth, TextAlign align,
                                    const TextMetrics& metrics) {
  // width has no default, and calling an empty std::function would throw.
  if (!metrics.width) {
    Log::Error("TextLayout: no width measure given; nothing laid out");
    return {};
  }
  TextLayoutResult result = Breaker(runs, std::max(0, maxWidth), metrics).Run();
  // A negative width counts as no wrapping. The box grows if a line came out wider, so slack below
  // is never negative. In a box of 100, a line of 60 shifts by 20 when centred and by 40 when
  // right-aligned.
  result.width = std::max(0, maxWidth);
  for (const TextLine& line : result.lines) result.width = std::max(result.width, line.width);
  for (TextLine& line : result.lines) {
    const int slack = result.width - line.width;
    const int shift = align == TextAlign::Center ? slack / 2 : align == TextAlign::Right ? slack : 0;
    for (TextPiece& p : line.pieces) p.x += shift;
  }
  return result;
}

}  // namespace eng
