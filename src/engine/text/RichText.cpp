/*
 * Turns label markup into styled runs in two passes. Tokenize first cuts the string into text and
 * well-formed tags and pairs opening tags with closing ones. Parse then walks the tokens with one
 * stack of sizes and one of colours, and gives each piece of text the style on top of both. Tokens
 * hold byte ranges into the markup, so an unpaired tag can be put back exactly as typed.
 */
#include "engine/text/RichText.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace eng {
namespace {

constexpr int kMaxTagSize = 1000;  // pixels; larger is a typo, shown literally
// Longer than any tag body this parser accepts (`color="transparent"` is 19 bytes). Looking for
// the closing '>' no further than this keeps parsing linear: a text of many '<' and no '>'
// would otherwise scan to its end once per '<'.
constexpr size_t kMaxTagBody = 32;

enum class TagKind { Size, Color };

struct Token {
  size_t begin = 0, end = 0;  // byte range in the markup
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Size;
  int size = 0;
  TextColor color;
  // Set on both tags of a pair; Parse emits a tag without it as text.
  bool matched = false;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Accepts digits only, with a result from 1 to kMaxTagSize. The four-character limit keeps n at
// 9999 or less, so the sum cannot overflow; "0024" gives 24, while "+5" and "0" are refused.
std::optional<int> ParseSize(std::string_view v) {
  if (v.empty() || v.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n <= 0 || n > kMaxTagSize) return std::nullopt;
  return n;
}

// Reads the tag whose '<' is at markup[begin]; nullopt when it is not a well-formed tag.
std::optional<Token> ReadTag(std::string_view markup, size_t begin) {
  // The window holds the '<', up to kMaxTagBody bytes of body and the '>'. substr shortens it by
  // itself near the end of the markup.
  const size_t close = markup.substr(0, begin + 2 + kMaxTagBody).find('>', begin);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string body = Lower(markup.substr(begin + 1, close - begin - 1));
  Token t;
  t.begin = begin;
  t.end = close + 1;
  t.isTag = true;
  if (body == "/size" || body == "/color") {
    t.closing = true;
    t.kind = body == "/size" ? TagKind::Size : TagKind::Color;
    return t;
  }
  const size_t eq = body.find('=');
  if (eq == std::string::npos) return std::nullopt;
  const std::string name = body.substr(0, eq);
  // Lowercasing keeps byte positions, so eq found in body also fits the markup. For "<size=24>" at
  // 0, eq is 4 and close is 8: the value starts at 6 and is 2 bytes long, "24".
  std::string_view value = std::string_view(markup).substr(begin + 1 + eq + 1, close - begin - 2 - eq);
  // The size check keeps a lone quote from counting as both ends, which would make size() - 2 wrap
  // around.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (name == "size") {
    auto n = ParseSize(value);
    if (!n) return std::nullopt;
    t.kind = TagKind::Size;
    t.size = *n;
    return t;
  }
  if (name == "color") {
    auto c = RichText::ParseColor(value);
    if (!c) return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *c;
    return t;
  }
  return std::nullopt;
}

// Tags paired per kind, innermost first; whatever stays unpaired is literal text.
std::vector<Token> Tokenize(std::string_view markup) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  auto flushText = [&](size_t upTo) {
    if (upTo > textStart) tokens.push_back(Token{textStart, upTo});
  };
  for (size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '<') continue;
    // When no tag is read, the '<' stays in the pending text and the scan moves on by one byte, so
    // "<<size=12>" still yields a tag after a literal '<'.
    if (auto tag = ReadTag(markup, i)) {
      flushText(i);
      tokens.push_back(*tag);
      // The loop's ++i then lands on the first byte after the tag.
      i = tag->end - 1;
      textStart = tag->end;
    }
  }
  flushText(markup.size());

  // One stack of open tags per TagKind, indexed by its value, so size and color pairs may overlap:
  // in "<size=20><color=red>a</size>b</color>" both pairs match. In "<size=20><size=30>x</size>"
  // the closing tag takes the 30, and "<size=20>" remains as text.
  std::array<std::vector<size_t>, 2> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    auto& stack = open[static_cast<size_t>(t.kind)];
    if (!t.closing) {
      stack.push_back(i);
    } else if (!stack.empty()) {
      tokens[stack.back()].matched = true;
      t.matched = true;
      stack.pop_back();
    }
  }
  return tokens;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<TextColor> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255. The length check above also guarantees that every digit has a partner.
    std::array<uint8_t, 4> ch{0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return TextColor{ch[0], ch[1], ch[2], ch[3]};
  }
  struct Named {
    const char* name;
    TextColor color;
  };
  static constexpr Named kNamed[] = {
      {"black", {0, 0, 0, 255}},        {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
      {"green", {0, 128, 0, 255}},      {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
      {"yellow", {255, 255, 0, 255}},   {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},   {"cyan", {0, 255, 255, 255}},    {"aqua", {0, 255, 255, 255}},
      {"magenta", {255, 0, 255, 255}},  {"fuchsia", {255, 0, 255, 255}}, {"purple", {128, 0, 128, 255}},
      {"brown", {165, 42, 42, 255}},    {"pink", {255, 192, 203, 255}},  {"navy", {0, 0, 128, 255}},
      {"teal", {0, 128, 128, 255}},     {"olive", {128, 128, 0, 255}},   {"maroon", {128, 0, 0, 255}},
      {"silver", {192, 192, 192, 255}}, {"darkblue", {0, 0, 139, 255}},  {"lightblue", {173, 216, 230, 255}},
      {"transparent", {0, 0, 0, 0}},
  };
  const std::string lower = Lower(value);
  for (const Named& n : kNamed) {
    if (lower == n.name) return n.color;
  }
  return std::nullopt;
}

// The base style sits at the bottom of each stack. A matched closing tag pops only what its own
// opening tag pushed, so the base is never removed and back() is valid throughout. With base size
// 16, "a<size=30>b</size>c" gives runs of 16, 30 and 16.
std::vector<TextRun> RichText::Parse(std::string_view markup, int baseSize, TextColor baseColor) {
  std::vector<TextRun> runs;
  std::vector<int> sizes{baseSize};
  std::vector<TextColor> colors{baseColor};
  auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    // Joins text split by an unmatched tag, or by tags that leave the style unchanged; "a</size>b"
    // comes out as one run.
    if (!runs.empty() && runs.back().size == sizes.back() && runs.back().color == colors.back()) {
      runs.back().text += text;
    } else {
      runs.push_back(TextRun{std::string(text), sizes.back(), colors.back()});
    }
  };
  for (const Token& t : Tokenize(markup)) {
    if (!t.isTag || !t.matched) {
      emit(markup.substr(t.begin, t.end - t.begin));
    } else if (t.kind == TagKind::Size) {
      if (t.closing) {
        sizes.pop_back();
      } else {
        sizes.push_back(t.size);
      }
    } else if (t.closing) {
      colors.pop_back();
    } else {
      colors.push_back(t.color);
    }
  }
  return runs;
}

// Goes through Parse so that it agrees with what is drawn, unmatched tags included. The size and
// colour passed are placeholders, as only the text is used.
std::string RichText::PlainText(std::string_view markup) {
  std::string out;
  for (const TextRun& run : Parse(markup, 1, TextColor{})) out += run.text;
  return out;
}

}  // namespace eng
