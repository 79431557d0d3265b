// The baseline for start-up and memory: a bare SDL program that opens a window, a renderer and
// one font, draws a frame with a line of text, and quits; with --seconds it keeps drawing that
// frame at 30 a second as long. The renderer is chosen as the game chooses it:
//   --software  SDL's software renderer straight into the window's pixels (the game's choice on a
//               machine with no graphics device);
//   --gl        SDL's OpenGL renderer;
//   neither     SDL's default (OpenGL where it can; under SDL_VIDEODRIVER=dummy, software).
//   bare_sdl FONT [--software|--gl] [--seconds S]
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_sdl FONT [--software|--gl] [--seconds S]\n");
    return 2;
  }
  bool software = false, gl = false;
  double seconds = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--software") == 0) {
      software = true;
    } else if (std::strcmp(argv[i], "--gl") == 0) {
      gl = true;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "bare_sdl: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (gl) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1334, 750,
                                        gl ? SDL_WINDOW_OPENGL : 0);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
  TTF_Font* font = TTF_OpenFont(argv[1], 32);
  if (renderer == nullptr || font == nullptr) return 1;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Play", SDL_Color{40, 40, 40, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  const int frames = 1 + static_cast<int>(seconds * 30);
  for (int frame = 0; frame < frames; ++frame) {
    if (frame > 0) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      SDL_Delay(33);
    }
    SDL_SetRenderDrawColor(renderer, 90, 160, 220, 255);
    SDL_RenderClear(renderer);
    SDL_Rect where{600, 350, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
