// The baseline for start-up: a bare SDL program that opens a window, a renderer and one font,
// draws one frame with a line of text, and quits. Argument: the font file.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_sdl FONT\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1334, 750, 0);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  TTF_Font* font = TTF_OpenFont(argv[1], 32);
  if (renderer == nullptr || font == nullptr) return 1;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Play", SDL_Color{40, 40, 40, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_SetRenderDrawColor(renderer, 90, 160, 220, 255);
  SDL_RenderClear(renderer);
  SDL_Rect where{600, 350, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
