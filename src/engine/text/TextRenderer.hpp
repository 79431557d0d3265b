#pragma once
// Draws rich text into RGBA surfaces with SDL_ttf (shaped by HarfBuzz), laid out by
// TextLayout with the real font metrics.
#include <string_view>

#include "engine/text/FontLibrary.hpp"
#include "engine/text/RichText.hpp"
#include "engine/text/TextLayout.hpp"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct TextStyle {
  TextLang lang = TextLang::Latin;
  int size = 24;  // pixels, before <size> tags
  TextColor color;
  int maxWidth = 0;  // pixels; 0 = no wrapping
  TextAlign align = TextAlign::Left;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

  // Measures with the language's fonts. Latin text that contains CJK characters is measured
  // and drawn with the simplified Chinese face, which also has Latin glyphs.
  TextMetrics Metrics(TextLang lang);

  TextLayoutResult Layout(std::string_view markup, const TextStyle& style);

  // A new RGBA32 surface of the layout's box size (caller frees it with SDL_FreeSurface);
  // null for empty text or when no font can be opened.
  SDL_Surface* Render(std::string_view markup, const TextStyle& style);
  SDL_Surface* RenderLayout(const TextLayoutResult& layout, TextLang lang);

  // A blending texture with the surface's pixels; the surface stays the caller's.
  static SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

  // Surfaces drawn so far, so a benchmark can prove unchanged text is not redrawn.
  int RenderCount() const { return renderCount_; }

 private:
  TTF_Font* FontFor(TextLang lang, std::string_view text, int size);

  FontLibrary& fonts_;
  int renderCount_ = 0;
};

}  // namespace eng
