#pragma once
// Finds a font file for each text language through fontconfig and keeps one open TTF_Font per
// (language, pixel size). Chinese must come from the right face of the CJK collection: the
// simplified and traditional faces draw many characters differently, and the collection's
// first face is Japanese.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace eng {

enum class TextLang { SimplifiedChinese, TraditionalChinese, Latin };

struct FontFace {
  std::string path;
  int index = 0;       // face inside a .ttc collection
  std::string family;  // as fontconfig names the face ("Noto Sans CJK TC")
  bool Found() const { return !path.empty(); }
};

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face for a language: fontconfig's best match, asked once.
  // An empty face (and one diagnostic) when nothing suitable is installed.
  const FontFace& Face(TextLang lang);

  // Open font for a language at a size in pixels; null (with a diagnostic) when it cannot be
  // opened. Owned by the library. Every size of one face shares one open font, resized here, so
  // the pointer is good until the next Get: use it at once.
  TTF_Font* Get(TextLang lang, int pixelSize);

  // Asks fontconfig directly, bypassing the cache (the browser: the packed face).
  static FontFace Query(TextLang lang);

  // The subsets of the CJK faces that the browser build packs under the data folder, holding
  // just the glyphs the game's texts use; empty when the data folder has none.
  static constexpr const char* kPackedFontDir = "Fonts";
  static constexpr const char* kPackedSimplified = "NotoSansCJKsc-Subset.otf";
  static constexpr const char* kPackedTraditional = "NotoSansCJKtc-Subset.otf";
  static FontFace PackedFace(TextLang lang);

  // The characters of `text` (UTF-8; line breaks and other controls aside) that the face draws
  // no glyph for, each once, in order of code point. Every character when the face cannot be
  // opened.
  static std::vector<char32_t> MissingGlyphs(const FontFace& face, std::string_view text);

 private:
  std::map<TextLang, FontFace> faces_;
  // A CJK face costs megabytes of tables once opened; languages drawn from the same face
  // (Latin and simplified Chinese usually) share it.
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::map<std::pair<std::string, int>, OpenFont> fonts_;  // by file and face index
  bool ttfStarted_ = false;
};

}  // namespace eng
