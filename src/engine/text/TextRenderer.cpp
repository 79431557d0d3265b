#include "engine/text/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/services/Log.hpp"
#include "engine/text/Utf8.hpp"

namespace eng {
namespace {

// Straight-alpha "over" of a white-on-alpha glyph image tinted with `color` into dst.
void Composite(SDL_Surface* dst, SDL_Surface* glyphs, int dx, int dy, TextColor color) {
  const SDL_PixelFormat* fmt = glyphs->format;
  for (int y = 0; y < glyphs->h; ++y) {
    const int ty = dy + y;
    // Rows and columns that fall outside dst are skipped, so a piece overhanging the layout box
    // does not write past the buffer.
    if (ty < 0 || ty >= dst->h) continue;
    const auto* srcRow = static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch;
    auto* dstRow = static_cast<Uint8*>(dst->pixels) + ty * dst->pitch;
    for (int x = 0; x < glyphs->w; ++x) {
      const int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      Uint8 r, g, b, a;
      SDL_GetRGBA(reinterpret_cast<const Uint32*>(srcRow)[x], fmt, &r, &g, &b, &a);
      const float sa = a / 255.0f * (color.a / 255.0f);
      if (sa <= 0.0f) continue;
      Uint8* d = dstRow + tx * 4;  // RGBA32: bytes R, G, B, A
      const float da = d[3] / 255.0f;
      // Alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. The early exit on sa <= 0 keeps oa above
      // zero for the division below, and on an empty pixel (da 0) the colour comes out as the tint
      // itself.
      const float oa = sa + da * (1.0f - sa);
      const Uint8 src[3] = {color.r, color.g, color.b};
      for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<Uint8>((src[c] * sa + d[c] * da * (1.0f - sa)) / oa + 0.5f);
      }
      d[3] = static_cast<Uint8>(oa * 255.0f + 0.5f);
    }
  }
}

}  // namespace

TTF_Font* TextRenderer::FontFor(TextLang lang, std::string_view text, int size) {
  // The choice is made per string passed in, so two pieces of one line may use different faces.
  if (lang == TextLang::Latin && utf8::ContainsCjk(text)) lang = TextLang::SimplifiedChinese;
  return fonts_.Get(lang, size);
}

// The returned callbacks hold this renderer's pointer, so they must not outlive it.
TextMetrics TextRenderer::Metrics(TextLang lang) {
  TextMetrics m;
  m.width = [this, lang](std::string_view text, int size) {
    TTF_Font* font = FontFor(lang, text, size);
    int w = 0, h = 0;
    // Copied into a std::string because SDL_ttf needs a terminating null, which a string_view does
    // not promise. A missing font or failed measurement counts as width 0.
    if (!font || text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
  };
  // Line metrics follow the language's own face so that a line's height does not jump when a
  // CJK character appears in it.
  m.lineHeight = [this, lang](int size) {
    TTF_Font* font = fonts_.Get(lang, size);
    return font ? TTF_FontLineSkip(font) : size;
  };
  m.ascent = [this, lang](int size) {
    TTF_Font* font = fonts_.Get(lang, size);
    return font ? TTF_FontAscent(font) : size;
  };
  return m;
}

TextLayoutResult TextRenderer::Layout(std::string_view markup, const TextStyle& style) {
  return TextLayout::Layout(RichText::Parse(markup, style.size, style.color), style.maxWidth, style.align,
                            Metrics(style.lang));
}

SDL_Surface* TextRenderer::Render(std::string_view markup, const TextStyle& style) {
  return RenderLayout(Layout(markup, style), style.lang);
}

SDL_Surface* TextRenderer::RenderLayout(const TextLayoutResult& layout, TextLang lang) {
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  // Past any texture a GPU takes, and a gigabyte of pixels for a long text: what lies beyond
  // this is cut off (a text that long is a fault in the text, not something to show).
  constexpr int kMaxSide = 8192;
  const int width = std::min(layout.width, kMaxSide), height = std::min(layout.height, kMaxSide);
  if (width < layout.width || height < layout.height)
    Log::ErrorS("Text of ", layout.width, "x", layout.height, " pixels cut to ", width, "x", height);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    Log::ErrorS("Text surface ", layout.width, "x", layout.height, " failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(out, nullptr, 0);
  ++renderCount_;
  for (const TextLine& line : layout.lines) {
    if (line.y >= height) break;
    for (const TextPiece& piece : line.pieces) {
      if (piece.text.empty() || piece.x >= width || piece.x + piece.width <= 0) continue;
      if (piece.width > 2 * kMaxSide) continue;  // one unbroken run far past the edge
      TTF_Font* font = FontFor(lang, piece.text, piece.size);
      if (!font) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (!glyphs) {
        Log::ErrorS("Cannot draw text \"", Log::Excerpt(piece.text), "\": ", TTF_GetError());
        continue;
      }
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (!argb) continue;
      // Baselines line up across sizes: each piece hangs from the line's common baseline.
      const int top = line.y + line.baseline - TTF_FontAscent(font);
      if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
      Composite(out, argb, piece.x, top, piece.color);
      if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
      SDL_FreeSurface(argb);
    }
  }
  return out;
}

SDL_Texture* TextRenderer::MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    Log::ErrorS("Text texture failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace eng
