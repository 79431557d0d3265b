#pragma once
// Finds a font file for each text language through fontconfig and keeps one open TTF_Font per
// (language, pixel size). Chinese must come from the right face of the CJK collection: the
// simplified and traditional faces draw many characters differently, and the collection's
// first face is Japanese.
#include <map>
#include <string>
#include <utility>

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
  // opened. Owned by the library.
  TTF_Font* Get(TextLang lang, int pixelSize);

  // Asks fontconfig directly, bypassing the cache.
  static FontFace Query(TextLang lang);

 private:
  std::map<TextLang, FontFace> faces_;
  std::map<std::pair<TextLang, int>, TTF_Font*> fonts_;
  bool ttfStarted_ = false;
};

}  // namespace eng
