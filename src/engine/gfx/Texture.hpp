#pragma once
// A picture on the GPU (or in the software renderer) with the sizes the drawing code needs.
#include <memory>
#include <string>

#include "engine/gfx/GfxTypes.hpp"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

struct Image;

class Texture {
 public:
  // Takes ownership of `texture`.
  Texture(SDL_Texture* texture, int pixelWidth, int pixelHeight, Vec2 naturalSize, std::string path,
          bool placeholder = false);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Null once released; drawing code skips such textures.
  SDL_Texture* Sdl() const { return texture_; }
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  // The picture's own size: an SVG's viewBox, a PNG's pixel size.
  Vec2 NaturalSize() const { return naturalSize_; }
  const std::string& Path() const { return path_; }
  bool IsPlaceholder() const { return placeholder_; }
  // Streaming and render-target textures change their pixels in place (video frames), so a
  // picture drawn with one cannot be kept from frame to frame.
  bool PixelsChange() const { return pixelsChange_; }
  // Every pixel fully opaque, held without alpha in a windowed software screen's own order: drawn
  // untinted it is copied rather than blended, the same pixels at a fraction of the work.
  bool Opaque() const { return opaque_; }

  // Frees the SDL texture now; used when the renderer goes away before every handle does.
  void Release();

  // Generated pictures (text, gizmo art). Null and a log line on failure.
  static std::shared_ptr<Texture> FromImage(SDL_Renderer* renderer, const Image& image, std::string name);
  static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface, Vec2 naturalSize,
                                              std::string name);

 private:
  SDL_Texture* texture_ = nullptr;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  Vec2 naturalSize_{};
  std::string path_;
  bool placeholder_ = false;
  bool pixelsChange_ = false;
  bool opaque_ = false;
};

using TextureHandle = std::shared_ptr<const Texture>;

}  // namespace eng
