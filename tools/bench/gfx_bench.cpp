// One frame of 200 sprites drawn offscreen at the default logical size with the software renderer
// (the headless path), measured per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>

#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Renderer2D.hpp"
#include "engine/gfx/Window.hpp"

namespace {

// Argument 1: random rotations and mirroring; 0: upright sprites, the common case in levels.
void BM_Frame200Sprites(benchmark::State& state) {
  const bool turned = state.range(0) != 0;
  auto window = eng::Window::Create({1334, 750, true});
  if (!window) {
    state.SkipWithError("no headless window");
    return;
  }
  // Sprite art with soft alpha edges, the usual case for rasterised SVG.
  eng::Image art(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const int dx = x - 64;
      const int dy = y - 64;
      const int d2 = dx * dx + dy * dy;
      art.Set(x, y, {200, 180, 120, static_cast<uint8_t>(d2 < 60 * 60 ? 255 : d2 < 64 * 64 ? 128 : 0)});
    }
  }
  auto texture = eng::Texture::FromImage(window->Renderer(), art, "bench");

  eng::Camera2D camera;  // size 5, 1334 x 750
  const eng::RectF view = camera.VisibleWorldRect();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  eng::DrawList list;
  for (int i = 0; i < 200; ++i) {
    const float size = 0.5f + 1.5f * unit(random);  // m
    list.AddSprite({texture,
                    {view.x + view.w * unit(random), view.y + view.h * unit(random)},
                    {turned && unit(random) < 0.5f ? -size : size, size},
                    turned ? 360.f * unit(random) : 0.f,
                    {255, 255, 255, static_cast<uint8_t>(128 + 127 * unit(random))}},
                   {eng::DrawSpace::World, i % 3, static_cast<int>(unit(random) * 10.f)});
  }

  eng::Renderer2D renderer(window->Renderer());
  renderer.SetClearColor({40, 60, 90, 255});
  for (auto _ : state) {
    renderer.Render(list, camera);
    SDL_RenderFlush(window->Renderer());
  }
  state.counters["drawn"] = static_cast<double>(renderer.DrawnLastFrame());
}
BENCHMARK(BM_Frame200Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
