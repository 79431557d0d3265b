// A headless scene of 200 SVG sprites and 20 world texts at 1334 x 750, drawn through the render
// system's software renderer: the cost of each screenshot frame a test takes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/data/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Engine.hpp"

namespace {

void WriteArt(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "Art");
  const char* fills[] = {"#c86432", "#3c8cc8", "#64b43c", "#dcc83c"};
  for (int i = 0; i < 4; ++i) {
    std::ofstream(dir / "Art" / ("prop" + std::to_string(i) + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
        << "<circle cx=\"50\" cy=\"50\" r=\"46\" fill=\"" << fills[i]
        << "\" stroke=\"#202020\" stroke-width=\"4\"/>"
        << "<rect x=\"30\" y=\"30\" width=\"40\" height=\"20\" fill=\"#ffffff\" opacity=\"0.6\"/></svg>";
  }
}

// Argument: 0 draws only, 1 also reads the screen back (a full screenshot).
void BM_Scene200Sprites20Texts(benchmark::State& state) {
  const bool capture = state.range(0) != 0;
  const auto data = std::filesystem::temp_directory_path() / "sheepish_render_bench";
  WriteArt(data);
  eng::Resources::SetDataDir(data);
  {
    eng::Engine engine;
    auto* render = engine.AddSystem<eng::RenderSystem>(eng::RenderSettings{1334, 750, true});
    if (!render->Ok()) {
      state.SkipWithError("no headless screen");
      return;
    }
    engine.CreateRoot("Camera")->AddComponent<eng::Camera>();
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < 200; ++i) {
      eng::Node* n = engine.CreateRoot("Sprite");
      n->SetPosition({-8.5f + 17.f * unit(random), -4.5f + 9.f * unit(random), 0});
      n->SetLocalRotation(unit(random) < 0.3f ? 360.f * unit(random) : 0.f);
      const float scale = 0.5f + unit(random);
      n->SetLocalScale({unit(random) < 0.5f ? -scale : scale, scale, 1});
      auto* s = n->AddComponent<eng::SpriteRenderer>();
      s->SetPicture("Art/prop" + std::to_string(i % 4));
      s->sortingOrder = i % 7;
    }
    for (int i = 0; i < 20; ++i) {
      eng::Node* n = engine.CreateRoot("Text");
      n->SetPosition({-7.f + 14.f * unit(random), -4.f + 8.f * unit(random), 0});
      auto* t = n->AddComponent<eng::TextMesh>();
      t->text = i % 2 ? "跳过这一关 Level " + std::to_string(i)
                      : "Level <color=#ffcc00>" + std::to_string(i) + "</color>";
      t->fontSize = 0.4f;
    }
    engine.Frame(1.0 / 30);
    render->DrawFrame();  // first rasters and text images, outside the timing
    for (auto _ : state) {
      if (capture) {
        benchmark::DoNotOptimize(render->CaptureScreen());
      } else {
        render->DrawFrame();
        SDL_RenderFlush(render->SdlRenderer());
      }
    }
    state.counters["drawn"] = static_cast<double>(render->Renderer()->DrawnLastFrame());
    state.counters["textures"] = static_cast<double>(render->Textures().Size());
  }
  eng::Resources::SetDataDir(eng::Resources::FindDataDir("", ""));
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Scene200Sprites20Texts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
