// A headless scene of 200 SVG sprites and 20 world texts at 1334 x 750, drawn through the render
// system's software renderer: the cost of each screenshot frame a test takes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/gfx/Window.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Prefs.hpp"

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

// ---- the game's own screens -------------------------------------------------------------------
// A drawn frame of the main menu and of two levels on the headless software renderer at the
// default 1334 x 750, against one full-screen picture drawn the way a sprite is: the figure to
// hold a frame to is a small multiple of that picture.

namespace game_frames {

// The meadow background rasterised to fill the screen and drawn once, as the renderer draws a
// sprite (textured triangles, blended). Includes the flush, so the pixels are really written.
void BM_FullScreenPicture(benchmark::State& state) {
  eng::Resources::SetDataDir(eng::Resources::FindDataDir("", ""));
  auto window = eng::Window::Create({1334, 750, true});
  if (!window) {
    state.SkipWithError("no headless window");
    return;
  }
  eng::TextureCache cache(window->Renderer());
  const std::string path = eng::Resources::FullPath("UI/Art/Backgrounds/Bg_Meadow.svg")->string();
  eng::TextureHandle picture = cache.Load(path, 1334, 750);
  if (picture->IsPlaceholder()) {
    state.SkipWithError("no background picture");
    return;
  }
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex quad[4] = {{{0.f, 0.f}, white, {0.f, 0.f}},
                              {{1334.f, 0.f}, white, {1.f, 0.f}},
                              {{1334.f, 750.f}, white, {1.f, 1.f}},
                              {{0.f, 750.f}, white, {0.f, 1.f}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    SDL_RenderGeometry(window->Renderer(), picture->Sdl(), quad, 4, kQuad, 6);
    SDL_RenderFlush(window->Renderer());
  }
}
BENCHMARK(BM_FullScreenPicture)->Unit(benchmark::kMillisecond);

// Boots the game headless with fresh preferences, runs `script`, then times drawing one frame
// of whatever is on screen. Still: nothing advances between frames. Playing: each timed frame
// also runs one game frame with the sheep walking right and left by turns, so it moves and
// animates under the still level art (game logic included, a few microseconds of it).
// firstDraw >= 0: each timed frame starts with no pictures made, so it rasterises every one,
// with that many worker threads (0: on the drawing thread).
void DrawGameFrames(benchmark::State& state, const std::string& script, bool playing = false, int firstDraw = -1) {
  const auto prefs = std::filesystem::temp_directory_path() / "sheepish_frame_bench_prefs";
  std::filesystem::create_directories(prefs);
  eng::Prefs::Open(prefs);
  eng::Resources::SetDataDir(eng::Resources::FindDataDir("", ""));
  eng::TypeRegistry::Get().Clear();
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  {
    eng::Engine engine;
    app::AddEngineSystems(engine, {});
    app::ScriptHarness harness(engine);
    std::istringstream lines("prefs-clear\nboot\n" + script);
    auto* render = engine.GetSystem<eng::RenderSystem>();
    if (harness.Run(lines, "bench") != 0 || !render || !render->Ok()) {
      state.SkipWithError("the game did not come up");
      return;
    }
    render->DrawFrame();  // anything still unrasterised, outside the timing
    if (firstDraw >= 0) render->Textures().SetWorkers(firstDraw);
    int frame = 0;
    for (auto _ : state) {
      if (firstDraw >= 0) {
        state.PauseTiming();
        render->Textures().Clear();
        state.ResumeTiming();
      }
      if (playing) {
        if (frame % 12 == 0) {
          std::istringstream turn((frame / 12) % 2 ? "key-up Right\nkey-down Left\n" : "key-up Left\nkey-down Right\n");
          harness.Run(turn, "bench");
        }
        harness.RunFrames(1);
        ++frame;
      }
      render->DrawFrame();
      SDL_RenderFlush(render->SdlRenderer());
    }
    state.counters["drawn"] = static_cast<double>(render->Renderer()->DrawnLastFrame());
    state.counters["textures"] = static_cast<double>(render->Textures().Size());
    engine.DestroyImmediate(engine.SceneRoot());
  }
  eng::TypeRegistry::Get().Clear();
  eng::Platform::Reset();
  std::filesystem::remove_all(prefs);
}

void BM_MainMenuFrame(benchmark::State& state) {
  DrawGameFrames(state, "wait 0.5\nexpect state Menu_Main\n");
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

// The main menu's first frame, every picture rasterised; argument: worker threads.
void BM_MainMenuFirstFrame(benchmark::State& state) {
  DrawGameFrames(state, "wait 0.5\nexpect state Menu_Main\n", false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_MainMenuFirstFrame)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LevelFrame_LA_1(benchmark::State& state) {
  DrawGameFrames(state, "load Adventure 1 LA_1\nwait 0.4\nexpect state Play\n");
}
BENCHMARK(BM_LevelFrame_LA_1)->Unit(benchmark::kMillisecond);

void BM_LevelFrame_LA_1_Playing(benchmark::State& state) {
  DrawGameFrames(state, "load Adventure 1 LA_1\nwait 0.4\nexpect state Play\n", true);
}
BENCHMARK(BM_LevelFrame_LA_1_Playing)->Unit(benchmark::kMillisecond);

void BM_LevelFrame_LA_Sky(benchmark::State& state) {
  DrawGameFrames(state, "load Adventure 14 LA_Sky\nwait 0.4\nexpect state Play\n");
}
BENCHMARK(BM_LevelFrame_LA_Sky)->Unit(benchmark::kMillisecond);

}  // namespace game_frames
