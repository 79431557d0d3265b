#include "engine/render/PictureFile.hpp"

#include <SDL_image.h>

#include "engine/data/Resources.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/services/Log.hpp"

namespace eng {

bool PictureFile::Resolve(const std::string& picture, std::initializer_list<std::string_view> exts,
                          const char* who) {
  if (resolved_ && for_ == picture) return false;
  resolved_ = true;
  for_ = picture;
  file.clear();
  natural = {};
  if (picture.empty()) return true;
  const auto rel = Resources::Find(picture, exts);
  const auto full = rel ? Resources::FullPath(*rel) : std::nullopt;
  if (!full) {
    std::string tried;
    for (std::string_view e : exts) tried += std::string(tried.empty() ? "" : " or ") + std::string(e);
    if (exts.size() == 1) Log::ErrorS(who, ": no picture ", picture, tried);
    else Log::ErrorS(who, ": no picture ", picture, " (", tried, ")");
    return true;
  }
  file = full->string();
  if (rel->ends_with(".svg")) {
    // The viewBox gives the size without decoding the picture.
    if (auto text = Resources::ReadText(*rel)) natural = TextureCache::SvgNaturalSize(*text);
  } else if (SDL_Surface* s = IMG_Load(file.c_str())) {
    // SDL_image reads the whole file for the size, which is fine for the few raster pictures.
    natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  }
  return true;
}

}  // namespace eng
