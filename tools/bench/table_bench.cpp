// The game's own figures for the benchmark table (scripts/bench): a drawn main-menu frame and a
// walking frame in a level on the software renderer, each beside one full-screen picture of the
// same size, a level load and a headless frame of play.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/Renderer2D.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/GameCtrl.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kW = 1334, kH = 750;

int ScreenHeight(int width) {
  return (width * kH + kW / 2) / kW;
}

// The whole game as the harness runs it, headless, with a scratch preference folder.
class HeadlessGame {
 public:
  HeadlessGame() {
    eng::Log::SetEnabled(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "sheepish-table-bench-XXXXXX").string();
    prefs_ = mkdtemp(pattern.data());
    eng::Prefs::Open(prefs_.string());
    eng::TypeRegistry::Get().Clear();
    app::RegisterAllComponents(eng::TypeRegistry::Get());
    app::AddEngineSystems(engine, {kW, kH, true});
    engine.LoadScene("Main");
    for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 30);  // past the start-up to the main menu
  }
  ~HeadlessGame() {
    engine.DestroyImmediate(engine.SceneRoot());
    eng::TypeRegistry::Get().Clear();
    fs::remove_all(prefs_);
    eng::Log::SetEnabled(true);
  }
  eng::Engine engine;

 private:
  fs::path prefs_;
};

const std::string kLevel = fs::path(SHEEPISH_SOURCE_DATA_DIR) / "GameLevel/LA_1.json";

// One frame of the main menu drawn by the game's software renderer (pictures already made).
void BM_MainMenuDrawnFrame(benchmark::State& state) {
  HeadlessGame game;
  auto* render = game.engine.GetSystem<eng::RenderSystem>();
  if (render == nullptr || !render->Ok()) {
    state.SkipWithError("no headless screen");
    return;
  }
  render->DrawFrame();
  for (auto _ : state) {
    render->DrawFrame();
    SDL_RenderFlush(render->SdlRenderer());
  }
}
BENCHMARK(BM_MainMenuDrawnFrame)->Unit(benchmark::kMillisecond);

// The floor for a drawn frame: one full-screen picture copied by SDL's software renderer onto
// a screen-sized surface, nothing else. Argument: the screen's width (its height keeps 16:9).
void BM_FullScreenPicture(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = ScreenHeight(w);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (renderer == nullptr || picture == nullptr) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto* pixels = static_cast<Uint32*>(picture->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[y * w + x] = 0xff000000u | static_cast<Uint32>((x ^ y) & 0xff) << 8;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
  for (auto _ : state) {
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(screen);
}
BENCHMARK(BM_FullScreenPicture)->Arg(kW)->Arg(1920)->Unit(benchmark::kMillisecond);

// One whole frame of the game in a window (SDL's dummy video driver, so the software renderer
// draws into the window's pixels as it does on a machine with no graphics device) with the sheep
// walking right and left by turns in LA_Sky: game logic, drawing and the present. Argument: the
// window's width (16:9); the logical screen stays 1334 x 750 and is scaled into it.
void BM_WalkingFrame_LA_Sky(benchmark::State& state) {
  eng::Log::SetEnabled(false);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string pattern = (fs::temp_directory_path() / "sheepish-walk-bench-XXXXXX").string();
  const fs::path prefs = mkdtemp(pattern.data());
  eng::Prefs::Open(prefs.string());
  eng::TypeRegistry::Get().Clear();
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  {
    eng::Engine engine;
    app::AddEngineSystems(engine, {kW, kH, false});
    auto* render = engine.GetSystem<eng::RenderSystem>();
    app::ScriptHarness harness(engine);
    std::istringstream setup("boot\nload Adventure 14 LA_Sky\nwait 0.5\nexpect state Play\n");
    SDL_Window* window = render && render->Ok() ? SDL_RenderGetWindow(render->SdlRenderer()) : nullptr;
    if (window == nullptr || harness.Run(setup, "bench") != 0) {
      state.SkipWithError("no window or the level did not come up");
    } else {
      const int w = static_cast<int>(state.range(0));
      SDL_SetWindowSize(window, w, ScreenHeight(w));
      harness.RunFrames(2);  // pictures made anew at the window's density, outside the timing
      int frame = 0;
      for (auto _ : state) {
        if (frame % 12 == 0) {
          std::istringstream turn((frame / 12) % 2 ? "key-up Right\nkey-down Left\n" : "key-up Left\nkey-down Right\n");
          harness.Run(turn, "bench");
        }
        harness.RunFrames(1);
        ++frame;
      }
      int outW = 0, outH = 0;
      SDL_GetRendererOutputSize(render->SdlRenderer(), &outW, &outH);
      state.counters["screen_w"] = outW;
      state.counters["drawn"] = static_cast<double>(render->Renderer()->DrawnLastFrame());
    }
    engine.DestroyImmediate(engine.SceneRoot());
  }
  eng::TypeRegistry::Get().Clear();
  eng::Platform::Reset();
  fs::remove_all(prefs);
  eng::Log::SetEnabled(true);
}
BENCHMARK(BM_WalkingFrame_LA_Sky)->Arg(kW)->Arg(1920)->Unit(benchmark::kMillisecond);

// Loading the first level's file into the running game, as a Play press does.
void BM_LevelLoad(benchmark::State& state) {
  HeadlessGame game;
  GameCtrl* ctrl = GameCtrl::Instance();
  for (auto _ : state) {
    ctrl->LoadLevelFile(kLevel, [ctrl] { ctrl->ChangeGameState(EGameState::Play); });
    state.PauseTiming();
    game.engine.Frame(1.0 / 30);  // the old level goes, the new one wakes
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond);

// One headless frame at the main menu: every system but drawing, nothing moving.
void BM_HeadlessMenuFrame(benchmark::State& state) {
  HeadlessGame game;
  for (auto _ : state) game.engine.Frame(1.0 / 30);
}
BENCHMARK(BM_HeadlessMenuFrame)->Unit(benchmark::kMicrosecond);

// One headless frame of play in the first level: every system but drawing.
void BM_HeadlessPlayFrame(benchmark::State& state) {
  HeadlessGame game;
  GameCtrl* ctrl = GameCtrl::Instance();
  ctrl->LoadLevelFile(kLevel, [ctrl] { ctrl->ChangeGameState(EGameState::Play); });
  for (int i = 0; i < 30; ++i) game.engine.Frame(1.0 / 30);
  for (auto _ : state) game.engine.Frame(1.0 / 30);
}
BENCHMARK(BM_HeadlessPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
