#pragma once
// Loads pictures once per (path, pixel size). SVG art is rasterised at the size it is shown at
// times the screen's pixel density, so it stays sharp on dense screens; PNGs load at their own size.
// The cache is bounded by use: a picture no sprite has asked for over the last `IdleFrames()`
// drawn frames is let go at the end of a frame (a handle still held keeps its texture alive; the
// cache just stops handing it out and makes it anew when asked again).
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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

  // Rasterising SVG is slow (a full-screen picture takes tens of milliseconds). With workers, a
  // picture not made yet is rasterised on a worker thread, every one a frame asks for at once,
  // and uploaded on the main thread. Waiting (the default, and always headless): Load blocks
  // until its picture is made, so what is drawn never depends on timing. Not waiting: Load hands
  // back a stand-in with no pixels (drawing skips it) and counts a miss; the picture is there on
  // a later frame. Workers 0: rasterised on the calling thread.
  void SetWorkers(int count);
  void SetWaitForPictures(bool wait) { wait_ = wait; }
  // Load calls since the last TakeMisses that met a picture still being made.
  size_t TakeMisses();
  // Starts making every picture asked for whose job is queued, and waits for them all.
  void FinishPending();

  // A magenta and black checker, drawn where a picture is missing.
  TextureHandle Placeholder();

  size_t Size() const { return entries_.size(); }
  // Pixel bytes of the pictures the cache holds.
  size_t Bytes() const;
  // The pictures the cache holds.
  std::vector<const Texture*> Held() const;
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
  struct Job;
  std::shared_ptr<Texture> LoadSvg(const std::string& path, int pixelWidth, int pixelHeight);
  // Reads and rasterises an SVG: thread-safe, touches nothing of the cache. Null surface on failure.
  static SDL_Surface* RasteriseSvg(const std::string& path, int& pixelWidth, int& pixelHeight, Vec2& natural,
                                   std::string& error);
  std::shared_ptr<Texture> Finish(Job& job);
  void StopWorkers();
  void WorkerLoop();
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

  struct Job {
    std::string path;
    int width = 0, height = 0;  // as asked; the made size after
    Vec2 natural{};
    SDL_Surface* surface = nullptr;
    std::string error;
    bool done = false;
    std::shared_ptr<Texture> standIn;  // no pixels, the asked size
  };
  std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;  // by cache key; main thread only
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::shared_ptr<Job>> queue_;  // guarded by mutex_
  std::vector<std::thread> workers_;
  bool stopping_ = false;  // guarded by mutex_
  bool wait_ = true;
  size_t misses_ = 0;
};

}  // namespace eng
