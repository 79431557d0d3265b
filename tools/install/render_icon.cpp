// Rasterises the app icon at the desktop's sizes through SDL_image's SVG loader (the one the
// game draws its window icon with), so the menu entry and the window show the same picture.
// Usage: render_icon ICON.svg OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE/apps/sheepish.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  SDL_Init(0);
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 4096) {
      std::fprintf(stderr, "render_icon: bad size %s\n", argv[i]);
      ++failures;
      continue;
    }
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surface == nullptr || surface->w != size || surface->h != size) {
      std::fprintf(stderr, "render_icon: %s at %d px: %s\n", argv[1], size, SDL_GetError());
      if (surface) SDL_FreeSurface(surface);
      ++failures;
      continue;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[2]) / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string out = (dir / "sheepish.png").string();
    if (IMG_SavePNG(surface, out.c_str()) != 0) {
      std::fprintf(stderr, "render_icon: cannot write %s: %s\n", out.c_str(), SDL_GetError());
      ++failures;
    }
    SDL_FreeSurface(surface);
  }
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
