/*
 * Turns picture files into textures and keeps them by path and asked pixel size. Load answers from
 * the failed paths, then from the kept entries, and only then makes the picture. SVG goes through
 * a Job when there are workers: Load queues it, WorkerLoop rasterises it into a surface, and a
 * Load of the same key has Finish turn that surface into a texture. mutex_ guards the queue, the
 * stop flag and a job's results; the maps are used without it, so the public calls belong on one
 * thread. EndFrame advances the frame count that ages entries.
 */
#include "engine/gfx/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/gfx/Image.hpp"
#include "engine/services/Log.hpp"

namespace eng {
namespace {

bool IsSvgPath(const std::string& path) {
  // Without this the unsigned size() - 4 would wrap round on a short path and substr would throw.
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// False only when the file cannot be opened, and then `out` is left alone; an empty file counts as
// read and gives empty text.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// The value of attribute `name` inside `tag`, or empty. Matches whole attribute names only, so
// "width" does not pick up "stroke-width".
std::string_view Attribute(std::string_view tag, std::string_view name) {
  // In `<svg stroke-width="2" width="64"` the first hit for "width" follows a '-', so the search
  // moves on and the second one yields 64.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool startsName = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t eq = at + name.size();
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
    if (!startsName || eq >= tag.size() || tag[eq] != '=') continue;
    size_t quote = eq + 1;
    while (quote < tag.size() && std::isspace(static_cast<unsigned char>(tag[quote]))) ++quote;
    if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) continue;
    size_t end = tag.find(tag[quote], quote + 1);
    // A quote that never closes ends the search with an empty value.
    if (end == std::string_view::npos) return {};
    return tag.substr(quote + 1, end - quote - 1);
  }
  return {};
}

// Numbers separated by spaces or commas; stops at the first thing that is not a number.
std::vector<float> Numbers(std::string_view text) {
  std::string copy(text);
  std::vector<float> out;
  const char* p = copy.c_str();
  while (*p) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (!*p) break;
    char* end = nullptr;
    float v = std::strtof(p, &end);
    // strtof consumed nothing, so p would never move; leaving here keeps the loop finite. "12px,
    // 5" gives 12 and 5, "auto" gives nothing.
    if (end == p) break;
    out.push_back(v);
    p = end;
    while (std::isalpha(static_cast<unsigned char>(*p)) || *p == '%') ++p;  // units such as "px"
  }
  return out;
}

// SDL_image sizes an SVG raster by rounding the scaled picture up; when the scale comes out a
// hair too large, the raster is one pixel wider or taller than asked, and that last column or
// row is empty. A tile drawn from it shows a seam of background at every repeat, so the raster
// is cut back to the size that was asked for. Takes ownership of `s`.
SDL_Surface* TrimRoundingOvershoot(SDL_Surface* s, int askedW, int askedH) {
  // Only an overshoot of exactly one pixel is cut. A side asked as 0 was left to the aspect ratio,
  // so there is no size to hold it to.
  const bool wider = askedW > 0 && s->w == askedW + 1;
  const bool taller = askedH > 0 && s->h == askedH + 1;
  if (!wider && !taller) return s;
  const int w = wider ? askedW : s->w, h = taller ? askedH : s->h;
  SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
  // Failing to get the smaller surface is not fatal: the caller still gets the picture, one pixel
  // too large.
  if (!cut) return s;
  // Copies colour and alpha as they are; blending onto the empty surface would darken
  // half-transparent edges.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  SDL_Rect part{0, 0, w, h};
  SDL_BlitSurface(s, &part, cut, nullptr);
  SDL_FreeSurface(s);
  return cut;
}

constexpr int kPlaceholderSize = 8;
constexpr int kPlaceholderCell = 4;

}  // namespace

Vec2 TextureCache::SvgNaturalSize(std::string_view svgText) {
  size_t open = svgText.find("<svg");
  if (open == std::string_view::npos) return {};
  size_t close = svgText.find('>', open);
  // With no closing '>' the rest of the text is taken as the tag.
  std::string_view tag =
      svgText.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
  // The four numbers are left, top, width and height, so "0 0 64 32" gives 64 by 32. A box with
  // another count or a side not above zero falls through to the attributes.
  std::vector<float> box = Numbers(Attribute(tag, "viewBox"));
  if (box.size() == 4 && box[2] > 0.f && box[3] > 0.f) return {box[2], box[3]};
  std::vector<float> w = Numbers(Attribute(tag, "width"));
  std::vector<float> h = Numbers(Attribute(tag, "height"));
  if (!w.empty() && !h.empty() && w[0] > 0.f && h[0] > 0.f) return {w[0], h[0]};
  return {};
}

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
  // Workers must be joined first, since they write into the jobs whose surfaces are freed next.
  // After that, surfaces no Load picked up are freed, then textures that still have an owner are
  // released.
  StopWorkers();
  for (auto& [key, job] : jobs_)
    if (job->surface) SDL_FreeSurface(job->surface);
  for (auto& weak : made_) {
    if (auto texture = weak.lock()) texture->Release();
  }
}

size_t TextureCache::Bytes() const {
  size_t bytes = 0;
  // Counts four bytes a pixel, so a 64 by 64 picture adds 16384. The placeholder and unfinished
  // jobs are not in entries_ and add nothing.
  for (const auto& [key, entry] : entries_)
    bytes += static_cast<size_t>(entry.texture->PixelWidth()) * static_cast<size_t>(entry.texture->PixelHeight()) * 4;
  return bytes;
}

// The pointers are borrowed: one may dangle once EndFrame or Clear drops its entry, unless a
// handle is held elsewhere.
std::vector<const Texture*> TextureCache::Held() const {
  std::vector<const Texture*> out;
  out.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) out.push_back(entry.texture.get());
  return out;
}

size_t TextureCache::EndFrame() {
  ++frame_;
  // With 900 idle frames, a picture last asked for in frame 10 stays when the count reaches 910
  // and goes at 911.
  return std::erase_if(entries_, [&](const auto& item) { return frame_ - item.second.lastUsed > idleFrames_; });
}

void TextureCache::SetWorkers(int count) {
  StopWorkers();
  // The old threads are joined by now. Left true, the flag would make the new workers return at
  // once.
  stopping_ = false;
  for (int i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

void TextureCache::StopWorkers() {
  {
    // Set under the lock so that a worker between testing its condition and going to sleep cannot
    // miss the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A worker in the middle of a picture finishes it and stores the result before its thread ends.
  for (auto& w : workers_) w.join();
  workers_.clear();
  // Jobs never started are made here, so no one waiting on them waits for ever.
  std::deque<std::shared_ptr<Job>> left;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    left.swap(queue_);
  }
  for (auto& job : left) {
    job->surface = RasteriseSvg(job->path, job->width, job->height, job->natural, job->error);
    job->done = true;
  }
}

void TextureCache::WorkerLoop() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Stopping wins over queued work; StopWorkers makes whatever is left.
      if (stopping_) return;
      job = queue_.front();
      queue_.pop_front();
    }
    // Works on copies so the slow rasterising runs without the lock, letting Load queue more and
    // other workers take jobs meanwhile.
    int w = job->width, h = job->height;
    Vec2 natural{};
    std::string error;
    SDL_Surface* surface = RasteriseSvg(job->path, w, h, natural, error);
    {
      // The results and the done flag change under one lock, so whoever sees done also sees the
      // surface or the error.
      std::lock_guard<std::mutex> lock(mutex_);
      job->width = w;
      job->height = h;
      job->natural = natural;
      job->surface = surface;
      job->error = std::move(error);
      job->done = true;
    }
    // Wakes all waiters, because Load waits for one particular job while FinishPending waits for
    // the whole set.
    finished_.notify_all();
  }
}

size_t TextureCache::TakeMisses() {
  const size_t n = misses_;
  misses_ = 0;
  return n;
}

// Only waits: finished jobs stay in jobs_ with their surfaces until Load collects them or Clear
// drops them.
void TextureCache::FinishPending() {
  if (jobs_.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  finished_.wait(lock, [&] {
    for (const auto& [key, job] : jobs_)
      if (!job->done) return false;
    return true;
  });
}

std::shared_ptr<Texture> TextureCache::Finish(Job& job) {
  if (!job.surface) {
    Log::ErrorS("TextureCache: ", job.error);
    return nullptr;
  }
  auto texture = Texture::FromSurface(renderer_, job.surface, job.natural, job.path);
  SDL_FreeSurface(job.surface);
  // Cleared so that a job still in jobs_ cannot have its surface freed a second time.
  job.surface = nullptr;
  return texture;
}

void TextureCache::Clear() {
  // A job dropped while a worker was still on it would receive its surface afterwards, with nobody
  // left to free it.
  FinishPending();
  for (auto& [key, job] : jobs_)
    if (job->surface) SDL_FreeSurface(job->surface);
  jobs_.clear();
  entries_.clear();
  // Forgetting the failures lets a file that was missing be tried again.
  failed_.clear();
}

void TextureCache::Remember(const std::shared_ptr<Texture>& texture) {
  // Dropping dead entries on each call keeps the list from growing as pictures are let go and made
  // anew.
  std::erase_if(made_, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
  made_.push_back(texture);
}

TextureHandle TextureCache::Placeholder() {
  if (placeholder_) return placeholder_;
  Image checker(kPlaceholderSize, kPlaceholderSize);
  for (int y = 0; y < kPlaceholderSize; ++y) {
    for (int x = 0; x < kPlaceholderSize; ++x) {
      // Pixel (5, 1) is in cell 1, 0, whose sum is odd, so it is black; (5, 5) is in cell 1, 1 and
      // is magenta.
      bool odd = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 != 0;
      checker.Set(x, y, odd ? colors::Black : colors::Magenta);
    }
  }
  SDL_Texture* sdl = nullptr;
  if (renderer_) {
    sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPlaceholderSize,
                            kPlaceholderSize);
  }
  if (sdl) {
    SDL_UpdateTexture(sdl, nullptr, checker.rgba.data(), kPlaceholderSize * 4);
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // Keep the checker crisp when stretched over a large sprite.
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeNearest);
  } else {
    // Without a renderer there is nothing to draw into; an empty texture still keeps callers simple.
    Log::ErrorS("TextureCache: cannot make the placeholder: ", SDL_GetError());
  }
  // Kept even when the SDL texture is null, so a failure here is logged once and not retried.
  placeholder_ = std::make_shared<Texture>(sdl, kPlaceholderSize, kPlaceholderSize,
                                           Vec2{kPlaceholderSize, kPlaceholderSize}, "<placeholder>", true);
  Remember(placeholder_);
  return placeholder_;
}

TextureHandle TextureCache::Load(const std::string& path, int pixelWidth, int pixelHeight) {
  const bool svg = IsSvgPath(path);
  if (!svg) pixelWidth = pixelHeight = 0;  // raster art has one size; the renderer scales it
  pixelWidth = std::max(pixelWidth, 0);
  pixelHeight = std::max(pixelHeight, 0);
  // Failures go by path alone: one at any size answers every later size with the placeholder until
  // Clear.
  if (failed_.count(path)) return Placeholder();
  // The key holds the asked size, not the made one, so a 64 by 64 SVG asked for as 0x0 and as
  // 64x64 is kept twice.
  const std::string key = path + '|' + std::to_string(pixelWidth) + 'x' + std::to_string(pixelHeight);
  if (auto found = entries_.find(key); found != entries_.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture;
  }

  std::shared_ptr<Texture> texture;
  if (svg && !workers_.empty()) {
    // A null slot means this key was not asked for yet. Later calls find the job and do not queue
    // it again.
    auto& job = jobs_[key];
    if (!job) {
      job = std::make_shared<Job>();
      job->path = path;
      job->width = pixelWidth;
      job->height = pixelHeight;
      job->standIn = std::make_shared<Texture>(nullptr, pixelWidth, pixelHeight,
                                               Vec2{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}, path);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
      }
      wake_.notify_one();
    }
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!job->done && !wait_) {
        ++misses_;
        return job->standIn;
      }
      finished_.wait(lock, [&] { return job->done; });
    }
    // `job` refers to the slot in the map, which erase destroys; this copy keeps the job alive for
    // Finish.
    const std::shared_ptr<Job> made = job;
    jobs_.erase(key);
    texture = Finish(*made);
  } else {
    texture = svg ? LoadSvg(path, pixelWidth, pixelHeight) : LoadRaster(path);
  }
  if (!texture) {
    failed_.insert(path);
    return Placeholder();
  }
  Remember(texture);
  entries_.emplace(key, Entry{texture, frame_});
  return texture;
}

TextureHandle TextureCache::LoadForDisplay(const std::string& path, Vec2 shownSize, float pixelDensity) {
  const float density = pixelDensity > 0.f ? pixelDensity : 1.f;
  // A negative side asks for the same raster as a positive one: 50 by -20 at density 1.5 loads 75
  // by 30. Sides that both round to 0 ask for the picture's own size.
  const int w = static_cast<int>(std::lround(std::fabs(shownSize.x) * density));
  const int h = static_cast<int>(std::lround(std::fabs(shownSize.y) * density));
  return Load(path, w, h);
}

SDL_Surface* TextureCache::RasteriseSvg(const std::string& path, int& pixelWidth, int& pixelHeight, Vec2& natural,
                                       std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) {
    // Errors go back as text because this may run on a worker; Finish logs them on the thread that
    // called Load.
    error = "missing picture " + path;
    return nullptr;
  }
  natural = SvgNaturalSize(text);
  if (pixelWidth == 0 && pixelHeight == 0) {
    pixelWidth = static_cast<int>(std::lround(natural.x));
    pixelHeight = static_cast<int>(std::lround(natural.y));
  }
  // The stream reads straight from `text`, which must outlive it. SDL makes no stream over zero
  // bytes, so an empty file ends in the error below.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    error = "cannot read SVG " + path + ": " + IMG_GetError();
    return nullptr;
  }
  return TrimRoundingOvershoot(surface, pixelWidth, pixelHeight);
}

// Uses a local job that never enters the queue or jobs_, so Finish handles errors and upload the
// same way as for workers.
std::shared_ptr<Texture> TextureCache::LoadSvg(const std::string& path, int pixelWidth, int pixelHeight) {
  Job job;
  job.path = path;
  job.surface = RasteriseSvg(path, pixelWidth, pixelHeight, job.natural, job.error);
  return Finish(job);
}

// Runs on the calling thread even when there are workers, since only SVG is queued.
std::shared_ptr<Texture> TextureCache::LoadRaster(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    Log::ErrorS("TextureCache: missing picture ", path, ": ", IMG_GetError());
    return nullptr;
  }
  auto texture = Texture::FromSurface(
      renderer_, surface, Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)}, path);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace eng
