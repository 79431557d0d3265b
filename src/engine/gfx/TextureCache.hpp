#pragma once
// Loads pictures once per (path, pixel size). SVG art is rasterised at the size it is shown at
// times the screen's pixel density, so it stays sharp on dense screens; PNGs load at their own size.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/gfx/Texture.hpp"

namespace eng {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  // Frees every texture it made (handles still held elsewhere turn empty): destroy before the renderer.
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // pixelWidth/pixelHeight 0, 0: the picture's own size. For SVG, one side 0 keeps the aspect ratio.
  // A missing or broken file logs one error and yields the shared placeholder (never null).
  TextureHandle Load(const std::string& path, int pixelWidth = 0, int pixelHeight = 0);
  // For art shown at `shownSize` logical pixels on a screen with `pixelDensity` drawable pixels per
  // logical pixel.
  TextureHandle LoadForDisplay(const std::string& path, Vec2 shownSize, float pixelDensity);

  // A magenta and black checker, drawn where a picture is missing.
  TextureHandle Placeholder();

  size_t Size() const { return entries_.size(); }
  void Clear();

  // An SVG document's own size: its viewBox, else its width and height attributes; 0, 0 if neither.
  static Vec2 SvgNaturalSize(std::string_view svgText);

 private:
  std::shared_ptr<Texture> LoadSvg(const std::string& path, int pixelWidth, int pixelHeight);
  std::shared_ptr<Texture> LoadRaster(const std::string& path);
  void Remember(const std::shared_ptr<Texture>& texture);

  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::string, std::shared_ptr<Texture>> entries_;
  std::unordered_set<std::string> failed_;  // paths already reported, so each is logged once
  std::shared_ptr<Texture> placeholder_;
  std::vector<std::weak_ptr<Texture>> made_;  // everything handed out, released with the cache
};

}  // namespace eng
