#pragma once
// Loads pictures once per (path, pixel size). SVG art is rasterised at the size it is shown at
// times the screen's pixel density, so it stays sharp on dense screens; PNGs load at their own size.
// The cache is bounded by use: a picture no sprite has asked for over the last `IdleFrames()`
// drawn frames is let go at the end of a frame (a handle still held keeps its texture alive; the
// cache just stops handing it out and makes it anew when asked again).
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
  // Pixel bytes of the pictures the cache holds.
  size_t Bytes() const;
  void Clear();

  // Frames a picture may go unasked before it is let go; at least 1.
  static constexpr int kDefaultIdleFrames = 900;  // 15 s at 60 frames a second
  void SetIdleFrames(int frames) { idleFrames_ = frames < 1 ? 1 : frames; }
  int IdleFrames() const { return idleFrames_; }
  // Ends a drawn frame: counts it and lets go of what has been idle too long. Returns how many.
  size_t EndFrame();

  // An SVG document's own size: its viewBox, else its width and height attributes; 0, 0 if neither.
  static Vec2 SvgNaturalSize(std::string_view svgText);

 private:
  std::shared_ptr<Texture> LoadSvg(const std::string& path, int pixelWidth, int pixelHeight);
  std::shared_ptr<Texture> LoadRaster(const std::string& path);
  void Remember(const std::shared_ptr<Texture>& texture);

  SDL_Renderer* renderer_ = nullptr;
  struct Entry {
    std::shared_ptr<Texture> texture;
    long long lastUsed = 0;  // the frame it was last asked for
  };
  std::unordered_map<std::string, Entry> entries_;
  long long frame_ = 0;
  int idleFrames_ = kDefaultIdleFrames;
  std::unordered_set<std::string> failed_;  // paths already reported, so each is logged once
  std::shared_ptr<Texture> placeholder_;
  std::vector<std::weak_ptr<Texture>> made_;  // everything handed out, released with the cache
};

}  // namespace eng
