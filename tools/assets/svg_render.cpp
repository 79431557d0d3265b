// Rasterises SVG files through SDL_image, the same nanosvg loader the game uses, so the contact
// sheet shows exactly what the game will draw (unsupported features simply go missing here too).
// Usage: svg_render SCALE OUT_DIR FILE.svg...   (SCALE: output pixels per SVG user unit)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads width/height from the viewBox so the output keeps the picture's own proportions.
bool ViewBoxSize(const std::string& text, double& w, double& h) {
  const auto at = text.find("viewBox=\"");
  if (at == std::string::npos) return false;
  double x = 0, y = 0;
  return std::sscanf(text.c_str() + at + 9, "%lf %lf %lf %lf", &x, &y, &w, &h) == 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SCALE OUT_DIR FILE.svg...\n", argv[0]);
    return 2;
  }
  const double scale = std::atof(argv[1]);
  const std::string outDir = argv[2];
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const std::string path = argv[i];
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
      std::fprintf(stderr, "%s: cannot open\n", path.c_str());
      ++failures;
      continue;
    }
    const Sint64 size = SDL_RWsize(rw);
    std::string text(static_cast<size_t>(size), '\0');
    SDL_RWread(rw, text.data(), 1, text.size());
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    double w = 0, h = 0;
    if (!ViewBoxSize(text, w, h)) {
      std::fprintf(stderr, "%s: no viewBox\n", path.c_str());
      SDL_RWclose(rw);
      ++failures;
      continue;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, static_cast<int>(w * scale + 0.5), static_cast<int>(h * scale + 0.5));
    SDL_RWclose(rw);
    if (s == nullptr) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
      ++failures;
      continue;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.size() - 4);
    const std::string out = outDir + "/" + name + ".png";
    if (IMG_SavePNG(s, out.c_str()) != 0) {
      std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
      ++failures;
    }
    SDL_FreeSurface(s);
  }
  IMG_Quit();
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
