/*
 * Converts between UTF-8 bytes and code points, and sorts code points into the classes that line
 * breaking and font choice need. Reading rests on Decode, which accepts a whole sequence or
 * rejects it; Next turns a rejection into U+FFFD and a one-byte step, while IsValid stops there.
 * Append goes the other way, and Truncate chains Next and Append. No state is kept between calls:
 * the caller's pos is the only cursor.
 */
#include "engine/text/Utf8.hpp"

namespace eng::utf8 {

namespace {

constexpr char32_t kBad = 0xFFFD;

// Decodes one well-formed sequence at text[pos]. Overlong forms, surrogates and values past
// U+10FFFF are malformed, as every strict decoder (the JSON writer among them) treats them.
bool Decode(std::string_view text, size_t pos, char32_t& cp, size_t& length) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    cp = lead;
    length = 1;
    return true;
  }
  size_t extra = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    min = 0x10000;
  } else {
    return false;
  }
  // Both callers pass pos below text.size(), so the subtraction cannot wrap. A lead byte that
  // wants 2 more with only 2 bytes left, itself included, fails here before the loop could read
  // past the end.
  if (extra >= text.size() - pos) return false;
  for (size_t i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return false;
    // For E4 B8 AD the lead leaves 0x4, then cp grows to 0x138 and to 0x4E2D.
    cp = (cp << 6) | (c & 0x3F);
  }
  // min is the smallest value that needs this length: C0 AF decodes to 0x2F, below 0x80, and is
  // refused.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  length = extra + 1;
  return true;
}

}  // namespace

char32_t Next(std::string_view text, size_t& pos) {
  if (pos >= text.size()) {
    // pos moves even here, so it can end up beyond text.size(); loops must test with <, not !=.
    ++pos;
    return kBad;
  }
  char32_t cp = 0;
  size_t length = 0;
  if (!Decode(text, pos, cp, length)) {
    // E4 B8 followed by 'A' yields U+FFFD twice and then 'A', so a cut sequence does not swallow
    // the valid character after it.
    ++pos;
    return kBad;
  }
  pos += length;
  return cp;
}

bool IsValid(std::string_view text) {
  char32_t cp = 0;
  size_t length = 0;
  // length is set only on success and is then at least 1, so the loop always advances.
  for (size_t pos = 0; pos < text.size(); pos += length) {
    if (!Decode(text, pos, cp, length)) return false;
  }
  return true;
}

void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kBad;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Curly quotes and … lie below the first range, so the line breaker classes them as word
// characters.
bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, CJK punctuation, kana, Han
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // vertical forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width and half-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // Han extensions
}

// CanBreakBetween asks this before it looks at a preceding space, so "a !" also stays in one
// piece.
bool IsClosingPunct(char32_t cp) {
  switch (cp) {
    case U',':
    case U'.':
    case U';':
    case U':':
    case U'!':
    case U'?':
    case U')':
    case U']':
    case U'}':
    case U'%':
    case U'，':
    case U'。':
    case U'、':
    case U'；':
    case U'：':
    case U'？':
    case U'！':
    case U'）':
    case U'」':
    case U'』':
    case U'》':
    case U'〉':
    case U'】':
    case U'〕':
    case U'〗':
    case U'〙':
    case U'］':
    case U'｝':
    case U'…':
    case U'‥':
    case U'”':
    case U'’':
    case U'・':
    case U'．':
    case U'｡':
    case U'､':
    case U'～':
    case U'ー':
    case U'％':
    case U'〞':
      return true;
    default:
      return false;
  }
}

bool IsOpeningPunct(char32_t cp) {
  switch (cp) {
    case U'(':
    case U'[':
    case U'{':
    case U'（':
    case U'「':
    case U'『':
    case U'《':
    case U'〈':
    case U'【':
    case U'〔':
    case U'〖':
    case U'〘':
    case U'［':
    case U'｛':
    case U'“':
    case U'‘':
    case U'〝':
      return true;
    default:
      return false;
  }
}

// U+FFFD is outside IsCjk's ranges, so malformed bytes alone do not count as CJK.
bool ContainsCjk(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (IsCjk(Next(text, pos))) return true;
  }
  return false;
}

std::string Truncate(std::string_view text, size_t maxCodePoints) {
  std::string out;
  size_t pos = 0, count = 0;
  while (pos < text.size() && count < maxCodePoints) {
    Append(out, Next(text, pos));
    ++count;
  }
  // The ellipsis comes on top of the limit: "abcd" cut to 3 gives "abc…", while "abc" stays as it
  // is.
  if (pos < text.size()) out += "\u2026";
  return out;
}

}  // namespace eng::utf8
