#pragma once
// An offscreen picture to draw into and read back, or to draw with like any texture.
#include <memory>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/gfx/Window.hpp"

namespace eng {

class RenderTarget {
 public:
  // Null, after a log line, if the renderer cannot draw into textures.
  static std::unique_ptr<RenderTarget> Create(SDL_Renderer* renderer, int width, int height);

  SizeI Size() const { return size_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // RGBA pixels of everything drawn into it so far.
  Image ReadPixels() const;

  // Sends drawing to a render target (or back to the screen with null) until the scope ends.
  class Scope {
   public:
    Scope(SDL_Renderer* renderer, const RenderTarget* target);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
  };

 private:
  RenderTarget() = default;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<Texture> texture_;
  SizeI size_{};
};

}  // namespace eng
