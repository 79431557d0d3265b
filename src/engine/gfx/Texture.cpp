/*
 * Wraps one SDL texture together with its pixel size and natural size, and builds such wrappers
 * from pixels in memory. FromImage lays a temporary surface over the picture's bytes and passes it
 * to FromSurface, which uploads it and sets blending and linear scaling. Both leave their input
 * with the caller, and the finished object owns the SDL texture until Release or destruction.
 */
#include "engine/gfx/Texture.hpp"

#include <SDL.h>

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
  // Starting from static means a null texture or a failed query leaves pixelsChange_ false.
  int access = SDL_TEXTUREACCESS_STATIC;
  if (texture_ && SDL_QueryTexture(texture_, nullptr, &access, nullptr, nullptr) == 0)
    pixelsChange_ = access != SDL_TEXTUREACCESS_STATIC;
}

Texture::~Texture() {
  Release();
}

// Nulling the pointer makes a second call harmless, so the destructor can run after an earlier
// explicit Release.
void Texture::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, Vec2 naturalSize,
                                              std::string name) {
  if (!renderer || !surface) {
    Log::ErrorS("Texture: ", name, ": no renderer or no pixels");
    return nullptr;
  }
  // SDL copies the pixels into the texture, so the surface stays the caller's to free.
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    Log::ErrorS("Texture: ", name, ": ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<Texture>(texture, surface->w, surface->h, naturalSize, std::move(name));
}

std::shared_ptr<Texture> Texture::FromImage(SDL_Renderer* renderer, const Image& image, std::string name) {
  if (image.Empty()) {
    Log::ErrorS("Texture: ", name, ": empty picture");
    return nullptr;
  }
  // The surface borrows the image's bytes without copying, at 4 bytes per pixel and so width * 4
  // per row; it must not outlive the image.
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
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace eng
