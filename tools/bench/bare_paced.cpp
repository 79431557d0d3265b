// The baseline for frame pacing: a bare SDL program on the renderer the game would pick (SDL's
// software renderer straight into the window unless SDL_RENDER_DRIVER names one), a logical
// screen of 1334 x 750 scaled into the window as the game's is, drawing one full-screen picture
// each frame at a steady rate. Prints what bench_walk_frames prints: one line per frame, the
// seconds between the ends of two frames, then the CPU seconds over the timed frames.
//   bench_bare_paced [--seconds S] [--rate HZ] [--window WxH]
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  int rate = 60, width = 1920, height = 1080;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--seconds" && more) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--rate" && more) {
      rate = std::atoi(argv[++i]);
    } else if (a == "--window" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    } else {
      std::fprintf(stderr, "bench_bare_paced: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  constexpr int kW = 1334, kH = 750;
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = named == nullptr || *named == '\0';
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | (software ? 0u : SDL_WINDOW_OPENGL));
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) return 1;
  SDL_RenderSetLogicalSize(renderer, kW, kH);
  // A picture with something in every pixel: a gradient sky over a striped ground.
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  if (art == nullptr) return 1;
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch);
    for (int x = 0; x < kW; ++x) {
      const bool ground = y > kH * 2 / 3;
      const Uint8 r = ground ? static_cast<Uint8>(60 + (x / 16 % 2) * 30) : static_cast<Uint8>(90 + y / 8);
      const Uint8 g = ground ? 150 : static_cast<Uint8>(160 + y / 10);
      const Uint8 b = ground ? 60 : 230;
      row[x] = SDL_MapRGBA(art->format, r, g, b, 255);
    }
  }
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, art);
  SDL_FreeSurface(art);
  if (picture == nullptr) return 1;
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex quad[4] = {{{0.f, 0.f}, white, {0.f, 0.f}},
                              {{static_cast<float>(kW), 0.f}, white, {1.f, 0.f}},
                              {{static_cast<float>(kW), static_cast<float>(kH)}, white, {1.f, 1.f}},
                              {{0.f, static_cast<float>(kH)}, white, {0.f, 1.f}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

  using Clock = std::chrono::steady_clock;
  const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const int frames = static_cast<int>(seconds * rate);
  std::vector<double> intervals;
  intervals.reserve(static_cast<size_t>(frames));
  double cpu = 0;
  auto last = Clock::now();
  auto due = last;
  for (int frame = -rate; frame < frames; ++frame) {
    if (frame == 0) cpu = CpuSeconds();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, picture, quad, 4, kQuad, 6);
    SDL_RenderPresent(renderer);
    const auto now = Clock::now();
    if (frame >= 0) intervals.push_back(std::chrono::duration<double>(now - last).count());
    last = now;
    due += budget;
    if (due < now) due = now;  // a late frame starts the count again rather than hurrying the next
    std::this_thread::sleep_until(due);
  }
  cpu = CpuSeconds() - cpu;
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  for (double s : intervals) std::printf("%.6f\n", s);
  std::printf("cpu %.6f\n", cpu);
  return 0;
}
