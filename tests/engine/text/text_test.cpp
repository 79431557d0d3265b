/*
 * Follows text from marked-up string to pixels: parsing into styled runs, breaking the runs into
 * lines, measuring with fonts, rendering and caching. Parsing and layout are checked with an
 * invented metric in which a character is as wide as its size, so the expected positions can be
 * worked out by hand. The later tests open the fonts installed on the machine and are skipped when
 * no CJK face is found, so their limits are ranges or comparisons wherever a result depends on the
 * font. Large generated inputs check that nothing is lost or cut short.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/FontLibrary.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/TextCache.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/text/UrlEncode.hpp"
#include "engine/text/Utf8.hpp"

namespace eng {
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TextRun. The
// casts print the colour channels as numbers; a byte-sized channel would otherwise come out as a
// character.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << '"' << r.text << "\" " << r.size << " #" << int(r.color.r) << ',' << int(r.color.g) << ','
      << int(r.color.b) << ',' << int(r.color.a);
}
}  // namespace eng

namespace {

using eng::TextAlign;
using eng::TextColor;
using eng::TextLang;
using eng::TextRun;

constexpr TextColor kWhite{255, 255, 255, 255};
constexpr TextColor kRed{255, 0, 0, 255};

// ---------------------------------------------------------------- rich text

struct MarkupCase {
  const char* markup;
  // Expected runs as text, size and colour. The base style is size 10 in white, so those values
  // mean that no tag applied.
  std::vector<TextRun> runs;
};

// A tag counts only if its value is valid and its closing tag exists; otherwise both stay in the
// text. Size and colour close independently, so in `<size=20><color=red>a</size>b</color>` the `b`
// is back at size 10 but still red. Neighbouring text of one style forms a single run, and empty
// input gives no run at all. In `#00ff0080` the last pair is alpha, 0x80 = 128.
TEST(RichText, ParsesTagsAndKeepsBrokenOnesLiteral) {
  const MarkupCase cases[] = {
      {"plain", {{"plain", 10, kWhite}}},
      {"a<size=20>b<color=red>c</color>d</size>e",
       {{"a", 10, kWhite}, {"b", 20, kWhite}, {"c", 20, kRed}, {"d", 20, kWhite}, {"e", 10, kWhite}}},
      {"<size=20>a<size=30>b</size>c</size>", {{"a", 20, kWhite}, {"b", 30, kWhite}, {"c", 20, kWhite}}},
      {"<size=20><color=red>a</size>b</color>", {{"a", 20, kRed}, {"b", 10, kRed}}},
      {"<color=red>abc", {{"<color=red>abc", 10, kWhite}}},
      {"x</size>y", {{"x</size>y", 10, kWhite}}},
      {"<size=20>a<color=red>b</size>", {{"a<color=red>b", 20, kWhite}}},
      {"<color=nosuch>z</color>", {{"<color=nosuch>z</color>", 10, kWhite}}},
      {"<color=#12345>z</color>", {{"<color=#12345>z</color>", 10, kWhite}}},
      {"<size=abc>q</size><size=0>r</size>", {{"<size=abc>q</size><size=0>r</size>", 10, kWhite}}},
      {"<size=14 a<b>", {{"<size=14 a<b>", 10, kWhite}}},
      {"<COLOR=Red>x</COLOR>", {{"x", 10, kRed}}},
      {"<color=#00ff0080>g</color>", {{"g", 10, {0, 255, 0, 128}}}},
      {"<color=\"#0000FF\">q</color>", {{"q", 10, {0, 0, 255, 255}}}},
      {"<color=blue>a\nb</color>", {{"a\nb", 10, {0, 0, 255, 255}}}},
      {"", {}},
  };
  for (const MarkupCase& c : cases) {
    EXPECT_EQ(eng::RichText::Parse(c.markup, 10, kWhite), c.runs) << c.markup;
  }
}

TEST(RichText, ColorsAndPlainText) {
  EXPECT_EQ(eng::RichText::ParseColor("grey"), eng::RichText::ParseColor("gray"));
  EXPECT_EQ(eng::RichText::ParseColor("orange"), (TextColor{255, 165, 0, 255}));
  // A bad colour yields no value rather than a default one, which is how Parse can leave such a
  // tag in the text.
  EXPECT_FALSE(eng::RichText::ParseColor("#GG0000"));
  EXPECT_FALSE(eng::RichText::ParseColor(""));
  // Tags that parse disappear, while the unknown `<b>` is ordinary text and stays.
  EXPECT_EQ(eng::RichText::PlainText("<size=40>第<color=yellow>1</color>关</size> <b>"), "第1关 <b>");
}

// Typos and hostile files: what comes out, by size. How long it takes is the benchmark's
// business (tools/bench/text_bench.cpp); a text of many '<' once took seconds.
TEST(RichText, HostileMarkupStaysLiteralOrParsesWhole) {
  auto repeat = [](std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  struct Case {
    const char* name;
    std::string markup;
    // Byte counts stand in for the texts. For the endless tag body, 7 bytes of `<color=`, 5000 of
    // name and 10 of `>x</color>` make 5017, so the whole tag stayed literal. Never closed is
    // 20000 × 9 + 1 = 180001.
    std::vector<size_t> runBytes;
    // Tells literal from parsed: 10 is the base size, and 12 appears only where the nested size
    // tags took effect.
    int firstSize;
  } cases[] = {
      {"many '<'", std::string(50000, '<'), {50000}, 10},
      {"many '<', one '>' at the end", std::string(50000, '<') + ">", {50001}, 10},
      {"an endless tag body", "<color=" + std::string(5000, 'a') + ">x</color>", {5017}, 10},
      {"deep nesting", repeat("<size=12>", 20000) + "x" + repeat("</size>", 20000), {1}, 12},
      {"opened, never closed", repeat("<size=12>", 20000) + "x", {180001}, 10},
      {"closed, never opened", "x" + repeat("</color>", 20000), {160001}, 10},
      {"padded tag", "<color=\"red\"" + std::string(40, ' ') + ">x</color>", {62}, 10},
  };
  for (const auto& c : cases) {
    const auto runs = eng::RichText::Parse(c.markup, 10, kWhite);
    std::vector<size_t> bytes;
    for (const auto& run : runs) bytes.push_back(run.text.size());
    EXPECT_EQ(bytes, c.runBytes) << c.name;
    // EXPECT lets the test go on after a mismatch, so the first run may be read only if there is
    // one.
    if (!runs.empty()) {
      EXPECT_EQ(runs[0].size, c.firstSize) << c.name;
    }
  }
}

TEST(Utf8, DecodesStrictlyAndSkipsAMalformedByteAlone) {
  // Each undecodable byte gives one U+FFFD of its own, so the number of them equals the number of
  // bad bytes. In E4 B8 followed by `x`, two bytes are replaced and the `x` survives.
  const std::u32string bad2(2, U'\uFFFD'), bad3(3, U'\uFFFD'), bad4(4, U'\uFFFD');
  struct Case {
    std::string bytes;
    // Kept apart from the decoded text because a genuine U+FFFD decodes to the same character as a
    // bad byte, yet is valid.
    bool valid;
    std::u32string decoded;
  } cases[] = {
      {"a羊🐑", true, U"a羊🐑"},
      {"", true, U""},
      {"\xef\xbf\xbd", true, U"\uFFFD"},  // a real replacement character
      {"\xff", false, U"\uFFFD"},
      {"\x80x", false, U"\uFFFDx"},      // a continuation byte with no lead
      {"\xe4\xb8", false, bad2},          // cut short
      {"\xe4\xb8x", false, U"\uFFFD\uFFFDx"},
      {"\xc0\xaf", false, bad2},          // overlong '/'
      {"\xe0\x80\xaf", false, bad3},      // overlong '/'
      {"\xed\xa0\x80", false, bad3},      // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", false, bad4},  // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", false, std::u32string(5, U'\uFFFD')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(eng::utf8::IsValid(c.bytes), c.valid);
    std::u32string decoded;
    // Next moves `pos` past what it read, and it has to advance even on a bad byte or this loop
    // would not end.
    for (size_t pos = 0; pos < c.bytes.size();) decoded += eng::utf8::Next(c.bytes, pos);
    EXPECT_TRUE(decoded == c.decoded);
    std::string again;
    // Encoding the decoded characters again must give valid UTF-8 even when the input was broken,
    // since the replacement character is itself encodable.
    for (char32_t cp : decoded) eng::utf8::Append(again, cp);
    EXPECT_TRUE(eng::utf8::IsValid(again));
  }
  // Both ends of the surrogate range, the first value past U+10FFFF and the largest 32-bit value:
  // none has a UTF-8 form, so Append writes U+FFFD, bytes EF BF BD.
  for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
    std::string out;
    eng::utf8::Append(out, cp);
    EXPECT_EQ(out, "\xef\xbf\xbd") << static_cast<uint32_t>(cp);
  }
}

// ---------------------------------------------------------------- URL encoding

TEST(UrlEncode, KeepsOnlyUnreservedCharactersAndEncodesBytesInUpperHex) {
  // A space becomes %20 here, not the `+` of form encoding, and `~` is kept. The case with a zero
  // byte passes its length, 3, because a plain literal would end at that byte.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"Az09-._~", "Az09-._~"},
      {"a b&c=d/e?f#g+h%", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25"},
      {"\xe4\xb8\xad", "%E4%B8%AD"},  // UTF-8 byte by byte
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
      {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},  // a letter past ASCII is still encoded
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(eng::UrlEncode(text), encoded) << text;
}

// ---------------------------------------------------------------- line breaking

// Every character 10 px wide at size 10, so widths below count characters.
eng::TextMetrics FixedMetrics() {
  eng::TextMetrics m;
  // Counts code points rather than bytes, so 中 (three bytes) and `a` are both 10 wide at size 10.
  m.width = [](std::string_view s, int size) {
    int n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) eng::utf8::Next(s, pos);
    return n * size;
  };
  // Only the width rule is set here, so the heights and baselines expected further down do not
  // depend on this function.
  return m;
}

// Joins the pieces of each line, since a line with mixed styles has several. A blank line gives an
// empty string and is not dropped.
std::vector<std::string> LineTexts(const eng::TextLayoutResult& r) {
  std::vector<std::string> out;
  for (const auto& line : r.lines) {
    std::string s;
    for (const auto& p : line.pieces) s += p.text;
    out.push_back(s);
  }
  return out;
}

struct BreakCase {
  const char* text;
  // Box width in pixels; at 10 px per character, 60 holds six characters. 0 means no wrapping, and
  // only line feeds break the text.
  int width;
  std::vector<std::string> lines;
};

// Latin words move down whole: 我喜欢 is 30 wide and Box2D 50, which exceeds 60, so the word starts
// line two, where 引 still fits exactly. Spaces at a wrap vanish, as in `aaa    bbb`, but without
// wrapping they are kept. A word of 13 characters in a box of five is cut 5, 5 and 3.
TEST(TextLayout, BreaksLines) {
  const BreakCase cases[] = {
      // 。 would start line two: 好 comes down with it.
      {"今天天气很好。我们去公园吧。", 60, {"今天天气很", "好。我们去公", "园吧。"}},
      {"the quick brown fox", 80, {"the", "quick", "brown", "fox"}},
      {"the quick brown fox", 100, {"the quick", "brown fox"}},
      {"我喜欢Box2D引擎", 60, {"我喜欢", "Box2D引", "擎"}},
      // 「 may not end a line, 」 may not start one.
      {"他说「你好」", 30, {"他说", "「你", "好」"}},
      {"中文中文, ok", 40, {"中文中", "文,", "ok"}},
      // Only a word wider than the whole line is cut.
      {"a extraordinary", 50, {"a", "extra", "ordin", "ary"}},
      {"ab\n\ncd", 0, {"ab", "", "cd"}},
      {"  ab  cd", 0, {"  ab  cd"}},
      {"aaa    bbb", 50, {"aaa", "bbb"}},
  };
  for (const BreakCase& c : cases) {
    const auto runs = eng::RichText::Parse(c.text, 10, kWhite);
    const auto r = eng::TextLayout::Layout(runs, c.width, TextAlign::Left, FixedMetrics());
    EXPECT_EQ(LineTexts(r), c.lines) << c.text << " @" << c.width;
    if (c.width > 0) {
      for (const auto& line : r.lines) EXPECT_LE(line.width, c.width) << c.text;
    }
  }
}

// Texts a hostile server or a broken language file can bring: each is laid out whole, every
// character on some line, no line past the box. (How long it takes per character is the
// benchmark's to show; here it only has to finish.)
TEST(TextLayout, HugeWordsLinesAndNestingLayOutWhole) {
  std::string word(200000, 'w');
  std::string cjk;
  while (cjk.size() < 1000000) cjk += "小羊跳过了栅栏，";
  // Each round opens two colour tags, so the closing loop appends two per round. The alternating
  // colours keep neighbouring letters from merging, which leaves 40,000 visible characters in very
  // many runs.
  std::string nested;
  for (int i = 0; i < 20000; ++i) nested += "<color=red>a<color=#00FF00>b";
  for (int i = 0; i < 20000; ++i) nested += "</color></color>";
  struct Case {
    const char* name;
    std::string text;
    // A 400 px box holds 40 characters, so 200,000 letters need 5000 lines and the 40,000 nested
    // ones need 1000.
    size_t lines;  // when the count is plain from the text; 0: not checked
  } cases[] = {
      {"one unbroken word", word, 200000 / 40},
      {"a line of CJK", cjk, 0},
      {"deep colour nesting", nested, 40000 / 40},
  };
  for (const auto& c : cases) {
    const auto runs = eng::RichText::Parse(c.text, 10, kWhite);
    const auto r = eng::TextLayout::Layout(runs, 400, TextAlign::Left, FixedMetrics());
    if (c.lines) {
      EXPECT_EQ(r.lines.size(), c.lines) << c.name;
    }
    // Counts the bytes that landed on lines. They can equal the whole plain text only because
    // these inputs contain no spaces, which a wrap would drop.
    size_t shown = 0;
    for (const auto& line : r.lines) {
      EXPECT_LE(line.width, 400) << c.name;
      for (const auto& p : line.pieces) shown += p.text.size();
    }
    EXPECT_EQ(shown, eng::RichText::PlainText(c.text).size()) << c.name;
  }
}

TEST(TextLayout, PlacesPiecesAndAligns) {
  // At the base size `bc d` is 40 wide and the `A` is 20, 60 in all. A 50 px box therefore sends
  // the `d` to a second line.
  const auto runs = eng::RichText::Parse("<size=20>A</size>bc d", 10, kWhite);
  struct {
    TextAlign align;
    // The first line is 40 wide in a box of 50: the 10 left over go to the right, are halved to 5,
    // or go to the left.
    int firstX;
  } cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 5}, {TextAlign::Right, 10}};
  for (const auto& c : cases) {
    const auto r = eng::TextLayout::Layout(runs, 50, c.align, FixedMetrics());
    ASSERT_EQ(r.lines.size(), 2u);
    const auto& first = r.lines[0];
    ASSERT_EQ(first.pieces.size(), 2u);
    EXPECT_EQ(first.width, 40);  // "A" 20 + "bc" 20, the wrap space dropped
    EXPECT_EQ(first.pieces[0].x, c.firstX);
    EXPECT_EQ(first.pieces[1].x, c.firstX + 20);
    EXPECT_EQ(first.height, 24);  // the larger size's 1.2 × 20
    EXPECT_EQ(first.baseline, 16);
    EXPECT_EQ(r.lines[1].y, 24);
    // The second line holds only size 10 text, so its height is 1.2 × 10 = 12.
    EXPECT_EQ(r.height, 24 + 12);
    // With wrapping on, the result is as wide as the box, although the widest line has only 40.
    EXPECT_EQ(r.width, 50);
  }
  const auto unwrapped = eng::TextLayout::Layout(runs, 0, TextAlign::Right, FixedMetrics());
  // Without a box the width is that of the text itself, 20 + 4 × 10 = 60, so aligning to the right
  // has nothing to shift.
  EXPECT_EQ(unwrapped.width, 60);
  EXPECT_EQ(unwrapped.lines.size(), 1u);
}

// ---------------------------------------------------------------- fonts and rendering

class TextFonts : public ::testing::Test {
 protected:
  // The fonts come from the machine, so a missing CJK font is a reason to skip and not a failure.
  void SetUp() override {
    if (!eng::FontLibrary::Query(TextLang::SimplifiedChinese).Found())
      GTEST_SKIP() << "no CJK font installed";
  }
  eng::FontLibrary fonts;
  // Built from `fonts`, so it must be declared after it: members are constructed in order and
  // destroyed in reverse.
  eng::TextRenderer text{fonts};
};

TEST_F(TextFonts, FindsAFaceForEveryLanguage) {
  for (TextLang lang : {TextLang::SimplifiedChinese, TextLang::TraditionalChinese, TextLang::Latin}) {
    EXPECT_TRUE(fonts.Face(lang).Found()) << static_cast<int>(lang);
    TTF_Font* font = fonts.Get(lang, 24);
    EXPECT_NE(font, nullptr);
    // Asking again for the same face and size must give back the same open font, not a second one.
    EXPECT_EQ(fonts.Get(lang, 24), font);
  }
  const auto& sc = fonts.Face(TextLang::SimplifiedChinese);
  const auto& tc = fonts.Face(TextLang::TraditionalChinese);
  // One collection holds both: they must be told apart by face, or TC draws SC glyph forms.
  EXPECT_TRUE(sc.path != tc.path || sc.index != tc.index) << sc.path << " face " << sc.index;
  // A size of 0 cannot be opened, and callers get a null pointer for it.
  EXPECT_EQ(fonts.Get(TextLang::Latin, 0), nullptr);
  // One family for every label: Latin comes from the simplified face of the same collection.
  if (sc.family.starts_with("Noto Sans CJK")) {
    const auto& latin = fonts.Face(TextLang::Latin);
    EXPECT_EQ(latin.family, sc.family);
    EXPECT_EQ(latin.path, sc.path);
    EXPECT_EQ(latin.index, sc.index);
  }
}

TEST_F(TextFonts, ChineseTextsOpenTheirOwnFaceOfTheCollection) {
  struct Case {
    TextLang lang;
    const char* family;  // the face fontconfig names for the language's tag
  };
  for (Case c : {Case{TextLang::TraditionalChinese, "Noto Sans CJK TC"},
                 Case{TextLang::SimplifiedChinese, "Noto Sans CJK SC"}}) {
    const eng::FontFace& face = fonts.Face(c.lang);
    // `rfind` from position 0 is a prefix test. On a machine with another CJK font the family
    // names below would not apply, and the skip ends the whole test, not just this round.
    if (face.family.rfind("Noto Sans CJK", 0) != 0) GTEST_SKIP() << "another CJK font: " << face.family;
    EXPECT_EQ(face.family, c.family) << face.path << " face " << face.index;
    // What is drawn with is the face that was opened, not only the one that was asked for.
    TTF_Font* font = fonts.Get(c.lang, 24);
    ASSERT_NE(font, nullptr);
    const char* opened = TTF_FontFaceFamilyName(font);
    // The name may be null, and building a std::string from a null pointer is undefined, so this
    // has to be a fatal check.
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::string(opened), c.family) << "face " << face.index;
  }
}

// Sizes of one face share one open font; switching back and forth must measure exactly as a
// font opened fresh at that size does.
TEST_F(TextFonts, SizesShareOneFaceAndMeasureAsFreshlyOpened) {
  const std::string sample = "Sheep 小羊跳过陷阱";
  auto measure = [&](TTF_Font* font) {
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, sample.c_str(), &w, &h), 0);
    // Ascent and line skip are compared along with width and height, because a size switch that
    // refreshed only the glyph widths would otherwise go unnoticed.
    return std::make_tuple(w, h, TTF_FontAscent(font), TTF_FontLineSkip(font));
  };
  std::map<int, std::tuple<int, int, int, int>> fresh;
  for (int size : {12, 40, 24}) {
    // A separate library for each size, so the reference values come from a font that has never
    // been switched. It closes at the end of each round, after the measuring.
    eng::FontLibrary alone;
    fresh[size] = measure(alone.Get(TextLang::SimplifiedChinese, size));
  }
  TTF_Font* first = fonts.Get(TextLang::SimplifiedChinese, 12);
  // Goes up, down and back to sizes already used, so values left over from the previous size would
  // show.
  for (int size : {40, 12, 24, 40, 12}) {
    TTF_Font* font = fonts.Get(TextLang::SimplifiedChinese, size);
    // Every size returns the same pointer, so a Get for another size also changes what an earlier
    // returned pointer measures. Callers have to ask again before each use.
    EXPECT_EQ(font, first) << size;
    EXPECT_EQ(measure(font), fresh[size]) << size;
  }
}

TEST_F(TextFonts, RealMetricsKeepPunctuationRules) {
  const auto metrics = text.Metrics(TextLang::SimplifiedChinese);
  const auto runs =
      eng::RichText::Parse("欢迎来到小羊的世界！请点击「开始」，然后跳过所有的陷阱。", 28, kWhite);
  for (int width : {100, 150, 200, 290}) {
    const auto r = eng::TextLayout::Layout(runs, width, TextAlign::Center, metrics);
    // If the text fitted on one line, the line-start rule would not be tested.
    ASSERT_GT(r.lines.size(), 1u) << width;
    for (const auto& line : r.lines) {
      ASSERT_FALSE(line.pieces.empty());
      // Only the first character of a line matters here: closing punctuation must not start a
      // line, even when real glyph widths decide the breaks.
      const std::string& s = line.pieces.front().text;
      size_t pos = 0;
      EXPECT_FALSE(eng::utf8::IsClosingPunct(eng::utf8::Next(s, pos))) << s << " @" << width;
      EXPECT_LE(line.width, width);
    }
  }
}

TEST_F(TextFonts, RendersChineseInItsColour) {
  const eng::TextStyle style{TextLang::SimplifiedChinese, 32, {255, 0, 0, 128}, 0, TextAlign::Left};
  SDL_Surface* s = text.Render("你好，世界", style);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  // The exact height depends on the installed font, so only a range from one to two times the size
  // is required.
  EXPECT_GE(s->h, 32);
  EXPECT_LE(s->h, 64);
  EXPECT_GT(s->w, 4 * 32);
  int maxAlpha = 0, inked = 0;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond 4 bytes per
    // pixel times the width.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const Uint8* p = row + 4 * x;
      // Fully transparent pixels show no colour, so their other channels are not checked. In
      // RGBA32 the bytes lie in memory as red, green, blue, alpha on any machine.
      if (p[3] == 0) continue;
      ++inked;
      maxAlpha = std::max<int>(maxAlpha, p[3]);
      // Red stays at 255 even on half-covered edge pixels, so the colour is not premultiplied and
      // only alpha carries the coverage.
      EXPECT_EQ(p[0], 255);
      EXPECT_EQ(p[1], 0);
    }
  }
  EXPECT_GT(inked, 100);
  // Fully covered pixels take the style's alpha, 128; the 2 leaves room for rounding.
  EXPECT_NEAR(maxAlpha, 128, 2);
  // Render hands the surface over to the caller, who has to free it.
  SDL_FreeSurface(s);

  SDL_Surface* wrapped = text.Render("你好，世界", {TextLang::SimplifiedChinese, 32, kWhite, 70});
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->w, 70);
  // A 70 px box takes two characters of 32. The comma may not start a line, so 好 moves down with
  // it, giving 你, 好， and 世界: three lines.
  EXPECT_GE(wrapped->h, 3 * 32);
  SDL_FreeSurface(wrapped);
  // Empty text has nothing to draw, so the result is null and callers must check for it.
  EXPECT_EQ(text.Render("", style), nullptr);

  // A Latin label showing Chinese (the language list) must not fall into the Latin font's boxes.
  EXPECT_EQ(text.Metrics(TextLang::Latin).width("简体中文", 32),
            text.Metrics(TextLang::SimplifiedChinese).width("简体中文", 32));
}

TEST_F(TextFonts, CacheDrawsUnchangedTextOnce) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  // The software renderer draws into the surface, so the test needs no window.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    // The cache holds textures that belong to the renderer, so the inner scope ends it before the
    // renderer is destroyed. The capacity of 2 is small enough to force evictions.
    eng::TextCache cache(text, renderer, 2);
    const eng::TextStyle style{TextLang::Latin, 20, kWhite};
    const SDL_Texture* first = cache.Get("Level 1", style).texture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get("Level 1", style).texture, first);
    // Counted at the text renderer itself: the second Get did not draw again.
    EXPECT_EQ(text.RenderCount(), 1);

    // The same words in another colour are a separate entry, because the colour is drawn into the
    // texture.
    eng::TextStyle red = style;
    red.color = kRed;
    cache.Get("Level 1", red);
    EXPECT_EQ(cache.RenderCount(), 2);
    // This hit also makes the white entry the most recently used. Without it the next insertion
    // would evict white instead of red, and the counts below would change.
    cache.Get("Level 1", style);  // still held: the capacity is two
    EXPECT_EQ(cache.RenderCount(), 2);
    cache.Get("Level 2", style);  // evicts the red one, the least recently used
    cache.Get("Level 1", style);
    // Only `Level 2` was drawn anew; the white `Level 1` had survived the eviction.
    EXPECT_EQ(cache.RenderCount(), 3);
    cache.Get("Level 1", red);
    // Red was evicted, so it is drawn a fourth time, and it pushes out another entry to keep the
    // size at two.
    EXPECT_EQ(cache.RenderCount(), 4);
    EXPECT_EQ(cache.Size(), 2u);
  }
  // The renderer goes first because it draws into `target`.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
