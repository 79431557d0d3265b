#pragma once
// Rendered text kept as images, keyed by everything that changes its pixels, so a label that
// shows the same text every frame is drawn once. Least recently used images go first.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextRenderer.hpp"

namespace eng {

struct TextImage {
  SDL_Texture* texture = nullptr;  // when the cache has a renderer
  SDL_Surface* surface = nullptr;  // when it has none (headless measuring, tests)
  int width = 0, height = 0;       // pixels; 0 for empty text
};

class TextCache {
 public:
  // `renderer` may be null: images are then kept as surfaces.
  TextCache(TextRenderer& text, SDL_Renderer* renderer, size_t capacity = 256);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The image for a text; valid until a later Get evicts it or Clear. Drawn only on a miss.
  const TextImage& Get(std::string_view markup, const TextStyle& style);

  void Clear();
  size_t Size() const { return entries_.size(); }
  // Images drawn by this cache (misses).
  int RenderCount() const { return renders_; }

 private:
  struct Entry {
    std::string key;
    TextImage image;
  };
  static std::string Key(std::string_view markup, const TextStyle& style);
  static void Free(TextImage& image);

  TextRenderer& text_;
  SDL_Renderer* renderer_;
  size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  int renders_ = 0;
};

}  // namespace eng
