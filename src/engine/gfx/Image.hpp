#pragma once
// CPU-side RGBA pictures: screen captures, generated art, PNG files.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/GfxTypes.hpp"

namespace eng {

// Tightly packed rows, top row first, 4 bytes per pixel in R, G, B, A order.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  Image() = default;
  Image(int w, int h, Rgba fill = colors::Transparent);
  bool Empty() const { return width <= 0 || height <= 0; }
  // Out-of-range coordinates read as transparent rather than failing.
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);
};

// Writes a PNG; false (and a log line) if the pixels do not match the size or the file cannot be written.
bool SavePNG(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path);
bool SavePNG(const Image& image, const std::string& path);
// Reads any picture SDL_image knows (PNG, SVG at its own size, ...) into RGBA; empty on failure.
Image LoadImageFile(const std::string& path);
// The same without logging, for a worker thread: on failure `error` says why. With `svgSide` > 0
// an SVG is rasterised at that many pixels on its longer side instead of at its own size.
Image LoadImageFile(const std::string& path, std::string& error, int svgSide = 0);

}  // namespace eng
