// The browser's baseline for the benchmark rows: a bare SDL program built as the game is (the
// same libraries, flags and page) that opens the canvas as a resizable high-density window, a
// renderer and one font (the packed subset), and draws a line of text every frame the page asks
// for, as the game's loop is driven.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

namespace {

SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gText = nullptr;
int gTextW = 0, gTextH = 0;

void Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(gRenderer, 90, 160, 220, 255);
  SDL_RenderClear(gRenderer);
  SDL_Rect where{600, 350, gTextW, gTextH};
  SDL_RenderCopy(gRenderer, gText, nullptr, &where);
  SDL_RenderPresent(gRenderer);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1334, 750,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!window) return 1;
  gRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  TTF_Font* font = TTF_OpenFont("/data/Fonts/NotoSansCJKsc-Subset.otf", 32);
  if (!gRenderer || !font) return 1;
  SDL_RenderSetLogicalSize(gRenderer, 1334, 750);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Play", SDL_Color{40, 40, 40, 255});
  gText = SDL_CreateTextureFromSurface(gRenderer, text);
  gTextW = text->w;
  gTextH = text->h;
  SDL_FreeSurface(text);
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}
