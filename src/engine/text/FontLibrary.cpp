#include "engine/text/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <set>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "engine/data/Resources.hpp"
#include "engine/services/Log.hpp"
#include "engine/text/Utf8.hpp"

namespace eng {
namespace {

struct LangQuery {
  const char* pattern;
  const char* lang;   // must be covered by the match, or the match is a useless fallback
  int fallbackIndex;  // used only when fontconfig reports no index
};

#ifndef __EMSCRIPTEN__
LangQuery QueryFor(TextLang lang) {
  switch (lang) {
    case TextLang::SimplifiedChinese:
      return {"sans-serif:lang=zh-cn", "zh-cn", 2};
    case TextLang::TraditionalChinese:
      return {"sans-serif:lang=zh-tw", "zh-tw", 3};
    case TextLang::Latin:
      break;
  }
  // Latin text asks for the Chinese family too (its faces carry a full Latin set), so every
  // label of the game, in any language, is drawn in one family; without it, any sans serif.
  return {"Noto Sans CJK SC,sans-serif:lang=en", "en", 2};
}
#endif

const char* LangName(TextLang lang) {
  switch (lang) {
    case TextLang::SimplifiedChinese:
      return "simplified Chinese";
    case TextLang::TraditionalChinese:
      return "traditional Chinese";
    case TextLang::Latin:
      break;
  }
  return "Latin";
}

}  // namespace

// Fonts are closed before TTF_Quit because closing one needs SDL_ttf still running. TTF_Quit only
// balances a TTF_Init that succeeded.
FontLibrary::~FontLibrary() {
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  if (ttfStarted_) TTF_Quit();
}

// Fonts that ship with the data (the browser build's packed subsets), by file: used before
// the system's. Latin text is drawn from the simplified face, as on the desktop.
FontFace FontLibrary::PackedFace(TextLang lang) {
  const char* file = lang == TextLang::TraditionalChinese ? kPackedTraditional : kPackedSimplified;
  FontFace face;
  const std::string rel = std::string(kPackedFontDir) + "/" + file;
  if (auto full = Resources::FullPath(rel); full && Resources::Exists(rel)) {
    face.path = full->string();
    face.family = lang == TextLang::TraditionalChinese ? "Noto Sans CJK TC (subset)" : "Noto Sans CJK SC (subset)";
  }
  return face;
}

FontFace FontLibrary::Query(TextLang lang) {
#ifdef __EMSCRIPTEN__
  return PackedFace(lang);  // the browser has no font folders: only what the page carried
#else
  const LangQuery q = QueryFor(lang);
  FontFace face;
  if (!FcInit()) return face;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(q.pattern));
  if (!pattern) return face;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return face;
  FcLangSet* langs = nullptr;
  FcChar8* file = nullptr;
  const bool covers =
      FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(q.lang)) != FcLangDifferentLang;
  if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    face.path = reinterpret_cast<const char*>(file);
    int index = 0;
    // The upper 16 bits name a variable-font instance; the face is the low part.
    face.index =
        FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? (index & 0xFFFF) : q.fallbackIndex;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      face.family = reinterpret_cast<const char*>(family);
  }
  FcPatternDestroy(match);
  return face;
#endif
}

std::vector<char32_t> FontLibrary::MissingGlyphs(const FontFace& face, std::string_view text) {
  std::set<char32_t> wanted;
  for (size_t pos = 0; pos < text.size();) {
    const char32_t cp = utf8::Next(text, pos);
    if (cp >= 0x20 && cp != 0x7f) wanted.insert(cp);
  }
  if (TTF_Init() != 0) return {wanted.begin(), wanted.end()};  // counted: pairs with the Quit below
  std::vector<char32_t> missing;
  TTF_Font* font = face.Found() ? TTF_OpenFontIndex(face.path.c_str(), 16, face.index) : nullptr;
  for (char32_t cp : wanted)
    if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) missing.push_back(cp);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return missing;
}

const FontFace& FontLibrary::Face(TextLang lang) {
  auto it = faces_.find(lang);
  if (it == faces_.end()) {
    // The entry is made whether or not a face was found, so either message below is logged once
    // per language.
    it = faces_.emplace(lang, Query(lang)).first;
    if (it->second.Found()) {
      Log::InfoS("Font for ", LangName(lang), ": ", it->second.family, " (", it->second.path, " face ",
                 it->second.index, ")");
    } else {
      Log::ErrorS("No font installed for ", LangName(lang), " text");
    }
  }
  return it->second;
}

TTF_Font* FontLibrary::Get(TextLang lang, int pixelSize) {
  if (pixelSize <= 0) {
    Log::ErrorS("Font size ", pixelSize, " px is not drawable");
    return nullptr;
  }
  const FontFace& face = Face(lang);
  if (!face.Found()) return nullptr;
  // Two languages that resolve to the same file and index share one entry. If Latin is asked for
  // at 16 px and then simplified Chinese at 24 px from that face, the font is resized and the
  // first pointer now draws at 24 px.
  const auto key = std::make_pair(face.path, face.index);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    OpenFont& open = it->second;
    if (open.pixelSize != pixelSize) {
      if (TTF_SetFontSize(open.font, pixelSize) != 0) {
        Log::ErrorS("Cannot size font ", face.path, " to ", pixelSize, " px: ", TTF_GetError());
        return nullptr;
      }
      // Updated only after the resize worked, so a failed size is tried again on the next request
      // for it.
      open.pixelSize = pixelSize;
    }
    return open.font;
  }
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      Log::ErrorS("TTF_Init failed: ", TTF_GetError());
      return nullptr;
    }
    ttfStarted_ = true;
  }
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
  // A failed open is not stored, so each later Get for this face tries again and logs again.
  if (!font) {
    Log::ErrorS("Cannot open font ", face.path, " face ", face.index, ": ", TTF_GetError());
    return nullptr;
  }
  fonts_.emplace(key, OpenFont{font, pixelSize});
  return font;
}

}  // namespace eng
