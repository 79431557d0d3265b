/*
 * Looks up a rendered label by a key built from its markup and style, and renders it only when the
 * key is new. entries_ owns the images in order of use, while index_ maps each key to its list
 * node, so the two must change together. The renderer is borrowed and must outlive the cache,
 * because destroying it also frees its textures.
 */
#include "engine/text/TextCache.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/services/Log.hpp"

namespace eng {

// Capacity is at least 1: with 0, the eviction loop in Get would call back() on an empty list.
TextCache::TextCache(TextRenderer& text, SDL_Renderer* renderer, size_t capacity)
    : text_(text), renderer_(renderer), capacity_(std::max<size_t>(1, capacity)) {}

TextCache::~TextCache() {
  Clear();
}

std::string TextCache::Key(std::string_view markup, const TextStyle& style) {
  // The style goes first in a fixed form; the markup is the rest, so no separator can clash.
  std::string key = Log::Concat(static_cast<int>(style.lang), ',', style.size, ',', int(style.color.r), ',',
                                int(style.color.g), ',', int(style.color.b), ',', int(style.color.a), ',',
                                style.maxWidth, ',', static_cast<int>(style.align), '|');
  key += markup;
  return key;
}

void TextCache::Free(TextImage& image) {
  if (image.texture) SDL_DestroyTexture(image.texture);
  if (image.surface) SDL_FreeSurface(image.surface);
  image = TextImage{};
}

const TextImage& TextCache::Get(std::string_view markup, const TextStyle& style) {
  std::string key = Key(markup, style);
  if (auto it = index_.find(key); it != index_.end()) {
    // splice moves the node without copying it, so the iterator in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return entries_.front().image;
  }
  while (entries_.size() >= capacity_) {
    Free(entries_.back().image);
    // The key lives in the entry, so the index is cleared before the entry is popped.
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  TextImage image;
  SDL_Surface* surface = text_.Render(markup, style);
  ++renders_;
  if (surface) {
    image.width = surface->w;
    image.height = surface->h;
    if (renderer_) {
      image.texture = TextRenderer::MakeTexture(renderer_, surface);
      SDL_FreeSurface(surface);
    } else {
      image.surface = surface;
    }
  }
  // Stored even when Render gave no surface, so such a text is not rendered again on every call.
  entries_.push_front(Entry{key, image});
  index_.emplace(std::move(key), entries_.begin());
  return entries_.front().image;
}

void TextCache::Clear() {
  for (Entry& e : entries_) Free(e.image);
  entries_.clear();
  index_.clear();
}

}  // namespace eng
