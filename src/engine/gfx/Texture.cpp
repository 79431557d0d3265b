/*
 * Turns pixels in memory into an SDL texture and owns it until release. FromImage wraps its buffer
 * in a surface and passes it to FromSurface, which either converts the pixels to the window's
 * order in bands or leaves the upload to SDL. Only the band path can mark a picture opaque, which
 * lets Renderer2D draw it without blending.
 */
#include "engine/gfx/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/Image.hpp"
#include "engine/services/Log.hpp"

namespace eng {

Texture::Texture(SDL_Texture* texture, int pixelWidth, int pixelHeight, Vec2 naturalSize, std::string path,
                 bool placeholder)
    : texture_(texture),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      naturalSize_(naturalSize),
      path_(std::move(path)),
      placeholder_(placeholder) {
  // Streaming and target textures can be rewritten after creation, so anything but static access
  // counts as changing.
  int access = SDL_TEXTUREACCESS_STATIC;
  if (texture_ && SDL_QueryTexture(texture_, nullptr, &access, nullptr, nullptr) == 0)
    pixelsChange_ = access != SDL_TEXTUREACCESS_STATIC;
}

Texture::~Texture() {
  Release();
}

// Clearing the pointer makes a second call harmless, as when the destructor runs after an explicit
// Release.
void Texture::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

namespace {

// SDL's software renderer blends a picture into the screen about half as fast again when the two
// keep their pixels in the same order; a window's pixels are ARGB8888. Headless screens keep
// each picture's own order, so their captures stay exactly as they were.
bool WantsScreenOrder(SDL_Renderer* renderer, const SDL_Surface* surface) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  // RGB888 is SDL's 32-bit format with an unused top byte, so its colour bytes sit where ARGB8888
  // has them.
  if (!window || SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888) return false;
  // A surface already in that order gains nothing. The four-byte alpha formats let through here
  // are what EveryPixelOpaque needs, as it reads each pixel as a Uint32.
  return surface->format->format != SDL_PIXELFORMAT_ARGB8888 && SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
         SDL_BYTESPERPIXEL(surface->format->format) == 4;
}

bool EveryPixelOpaque(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const Uint32 mask = surface->format->Amask;
  bool opaque = mask != 0;
  for (int y = 0; opaque && y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                      static_cast<ptrdiff_t>(y) * surface->pitch);
    Uint32 all = mask;
    // ANDing a row keeps the alpha bits set only if every pixel has them all: with mask
    // 0xFF000000, one pixel of alpha 0x80 leaves 0x80000000, which differs from the mask and ends
    // the scan.
    for (int x = 0; x < surface->w; ++x) all &= row[x];
    opaque = all == mask;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

// The surface's pixels in the window's order (without alpha when every pixel is opaque),
// converted a band of rows at a time so no second whole copy of a large picture is ever held.
SDL_Texture* InScreenOrder(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
  const Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (!texture) return nullptr;
  constexpr int kBand = 32;
  const int pitch = surface->w * 4;
  std::vector<uint8_t> band(static_cast<size_t>(pitch) * kBand);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; y += kBand) {
    // The last band may be shorter: a height of 70 gives bands of 32, 32 and 6 rows.
    const int rows = std::min(kBand, surface->h - y);
    // Source rows advance by the surface's own pitch, which may include padding; rows in the band
    // are packed at four bytes a pixel.
    const auto* from = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    const SDL_Rect part{0, y, surface->w, rows};
    if (SDL_ConvertPixels(surface->w, rows, surface->format->format, from, surface->pitch, format, band.data(),
                          pitch) != 0 ||
        SDL_UpdateTexture(texture, &part, band.data(), pitch) != 0) {
      // A half-filled texture is dropped, and leaving by break still reaches the unlock below. The
      // null result sends FromSurface to SDL's own conversion.
      SDL_DestroyTexture(texture);
      texture = nullptr;
      break;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, Vec2 naturalSize,
                                              std::string name) {
  if (!renderer || !surface) {
    Log::ErrorS("Texture: ", name, ": no renderer or no pixels");
    return nullptr;
  }
  const bool screenOrder = WantsScreenOrder(renderer, surface);
  const bool opaque = screenOrder && EveryPixelOpaque(surface);
  SDL_Texture* texture = screenOrder ? InScreenOrder(renderer, surface, opaque) : nullptr;
  // The fallback texture is never marked opaque, even when the scan found every pixel so.
  const bool madeOpaque = texture && opaque;
  if (!texture) texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    Log::ErrorS("Texture: ", name, ": ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto made = std::make_shared<Texture>(texture, surface->w, surface->h, naturalSize, std::move(name));
  made->opaque_ = madeOpaque;
  return made;
}

std::shared_ptr<Texture> Texture::FromImage(SDL_Renderer* renderer, const Image& image, std::string name) {
  if (image.Empty()) {
    Log::ErrorS("Texture: ", name, ": empty picture");
    return nullptr;
  }
  // The surface borrows the image's pixels without copying them, so the image must outlive it. The
  // const_cast is there because SDL takes a non-const pointer; the pixels are only read.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                         32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::ErrorS("Texture: ", name, ": ", SDL_GetError());
    return nullptr;
  }
  auto texture =
      FromSurface(renderer, surface, Vec2{static_cast<float>(image.width), static_cast<float>(image.height)},
                  std::move(name));
  // The texture holds its own copy by now, and freeing this surface leaves the borrowed pixels
  // alone.
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace eng
