#include "engine/text/Utf8.hpp"

namespace eng::utf8 {

char32_t Next(std::string_view text, size_t& pos) {
  constexpr char32_t kBad = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++pos;
    return kBad;
  }
  if (pos + extra >= text.size()) {
    ++pos;
    return kBad;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return kBad;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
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

bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, CJK punctuation, kana, Han
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // vertical forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width and half-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // Han extensions
}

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

bool ContainsCjk(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (IsCjk(Next(text, pos))) return true;
  }
  return false;
}

}  // namespace eng::utf8
