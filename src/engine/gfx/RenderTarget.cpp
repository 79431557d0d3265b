/*
 * Makes textures that SDL can draw into, reads their pixels back and switches the renderer between
 * targets. Create wraps the new texture in a Texture, while Scope redirects drawing for its
 * lifetime; ReadPixels and Renderer2D::RenderTo both rely on its destructor to put the earlier
 * target back.
 */
#include "engine/gfx/detail/RenderTarget.hpp"

#include <SDL.h>

#include "engine/services/Log.hpp"

namespace eng {

std::unique_ptr<RenderTarget> RenderTarget::Create(SDL_Renderer* renderer, int width, int height) {
  if (!renderer || width <= 0 || height <= 0) {
    Log::ErrorS("RenderTarget: bad size ", width, "x", height, " or no renderer");
    return nullptr;
  }
  SDL_Texture* sdl =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!sdl) {
    Log::ErrorS("RenderTarget: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->renderer_ = renderer;
  target->size_ = {width, height};
  // The Texture takes over sdl and destroys it. Because sdl has target access, the Texture
  // constructor also sets pixelsChange_.
  target->texture_ = std::make_shared<Texture>(
      sdl, width, height, Vec2{static_cast<float>(width), static_cast<float>(height)}, "<render target>");
  return target;
}

Image RenderTarget::ReadPixels() const {
  Scope scope(renderer_, this);
  Image image(size_.w, size_.h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size_.w * 4) != 0) {
    Log::ErrorS("RenderTarget: cannot read back: ", SDL_GetError());
    return {};
  }
  return image;
}

// The earlier target is saved before the switch, so scopes can nest; a null target selects the
// renderer's default one.
RenderTarget::Scope::Scope(SDL_Renderer* renderer, const RenderTarget* target)
    : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
  if (SDL_SetRenderTarget(renderer_, target ? target->texture_->Sdl() : nullptr) != 0) {
    Log::ErrorS("RenderTarget: cannot draw into it: ", SDL_GetError());
  }
}

RenderTarget::Scope::~Scope() {
  SDL_SetRenderTarget(renderer_, previous_);
}

}  // namespace eng
