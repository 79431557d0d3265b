/*
 * Holds pixels in CPU memory and moves them to and from picture files through SDL. Loading
 * converts whatever SDL_image decodes to RGBA32, whose byte order matches Image on any platform,
 * so saving can hand the same bytes back without conversion. The logging loader wraps the one that
 * returns an error string, and a failed load yields an empty Image.
 */
#include "engine/gfx/Image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/gfx/TextureCache.hpp"
#include "engine/services/Log.hpp"

namespace eng {

Image::Image(int w, int h, Rgba fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
}

Rgba Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return colors::Transparent;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool SavePNG(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) {
  // The byte count must match exactly, since SDL takes the buffer without knowing its length and
  // would read past a short one.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::ErrorS("SavePNG: ", path, ": ", rgba.size(), " bytes do not make a ", width, "x", height,
                " picture");
    return false;
  }
  // SDL only reads through the pointer here; the cast is for its C signature.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::ErrorS("SavePNG: ", path, ": ", SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::ErrorS("SavePNG: ", path, ": ", IMG_GetError());
  // This releases only the surface; the pixels still belong to rgba, which the surface merely
  // borrowed.
  SDL_FreeSurface(surface);
  return ok;
}

bool SavePNG(const Image& image, const std::string& path) {
  return SavePNG(image.rgba, image.width, image.height, path);
}

Image LoadImageFile(const std::string& path) {
  std::string error;
  Image image = LoadImageFile(path, error);
  if (image.Empty()) Log::ErrorS("LoadImageFile: ", path, ": ", error);
  return image;
}

Image LoadImageFile(const std::string& path, std::string& error, int svgSide) {
  const bool svg = path.size() > 4 && (path.ends_with(".svg") || path.ends_with(".SVG"));
  SDL_Surface* loaded = nullptr;
  if (svg && svgSide > 0) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svgText = text.str();
    // A file that could not be opened shows up here, as its stream has been in a failed state
    // since construction.
    if (!in) {
      error = "cannot read " + path;
      return {};
    }
    // The longer side given; the other follows the picture's own shape.
    const Vec2 natural = TextureCache::SvgNaturalSize(svgText);
    const bool wide = natural.x >= natural.y;
    // The SDL stream reads straight from svgText without copying, so the string must outlive it.
    // An empty file gives a null stream, and loaded then stays null for the shared failure path
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (rw) {
      // A side of 0 is worked out by SDL_image from the proportions: a natural size of 200 by 100
      // with svgSide 64 passes 64 and 0, giving 64 by 32.
      loaded = IMG_LoadSizedSVG_RW(rw, wide ? svgSide : 0, wide ? 0 : svgSide);
      SDL_RWclose(rw);
    }
  } else {
    loaded = IMG_Load(path.c_str());
  }
  if (!loaded) {
    error = IMG_GetError();
    return {};
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) {
    error = SDL_GetError();
    return {};
  }
  Image image(converted->w, converted->h);
  SDL_LockSurface(converted);
  for (int y = 0; y < converted->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may include padding after the
    // pixels, while Image rows are packed.
    std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return image;
}

}  // namespace eng
