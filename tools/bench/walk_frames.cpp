// The game in a window on its real-time loop, for the frame-interval rows of scripts/bench: boots
// the main scene, opens a level, then either walks the sheep right and left by turns or stands
// still, paced as the game paces itself. Prints one line per frame: the seconds from the end of
// one frame to the end of the next (each frame ends with its present) and the seconds the frame
// took; then the process's CPU seconds over the timed frames.
//   bench_walk_frames [--walk|--still] [--seconds S] [--rate HZ] [--window WxH] [--level "CHAPTER N NAME"]
//                     [--shot FILE]  (FILE: the view; FILE.window.png: the whole window)
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/FramePacing.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Prefs.hpp"

namespace {

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  bool walk = true;
  double seconds = 10;
  int rate = 60, width = 1920, height = 1080;
  std::string level = "Adventure 14 LA_Sky";
  std::string shot;  // a screenshot at the end, to see what was measured
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--walk") {
      walk = true;
    } else if (a == "--still") {
      walk = false;
    } else if (a == "--seconds" && more) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--rate" && more) {
      rate = std::atoi(argv[++i]);
    } else if (a == "--window" && more) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    } else if (a == "--level" && more) {
      level = argv[++i];
    } else if (a == "--shot" && more) {
      shot = argv[++i];
    } else {
      std::fprintf(stderr, "bench_walk_frames: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  eng::Resources::SetDataDir(eng::Resources::FindDataDir(argv[0], ""));
  eng::Prefs::OpenDefault();  // SHEEPISH_PREF_DIR keeps the run's preferences apart
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  std::vector<double> intervals, work;
  double cpu = 0;
  int rc = 0;
  {
    eng::Engine engine;
    app::SystemsSettings systems;
    systems.headless = false;
    app::AddEngineSystems(engine, systems);
    auto* render = engine.GetSystem<eng::RenderSystem>();
    app::ScriptHarness harness(engine);
    std::istringstream setup("prefs-clear\nboot\nload " + level + "\nwait 0.5\nexpect state Play\n");
    if (!render || !render->Ok() || harness.Run(setup, "walk") != 0) {
      std::fprintf(stderr, "bench_walk_frames: the level did not come up\n");
      rc = 1;
    } else {
      if (SDL_Window* window = SDL_RenderGetWindow(render->SdlRenderer())) SDL_SetWindowSize(window, width, height);
      harness.RunFrames(1);
      int outW = 0, outH = 0;
      SDL_GetRendererOutputSize(render->SdlRenderer(), &outW, &outH);
      std::fprintf(stderr, "bench_walk_frames: window %dx%d\n", outW, outH);
      eng::FramePacer pacer;
      const int frames = static_cast<int>(seconds * rate);
      const int warmup = rate;  // a second to settle after the resize
      const int turn = rate;    // the sheep turns round every second
      intervals.reserve(static_cast<size_t>(frames));
      auto last = eng::FramePacer::Clock::now();
      render->SetBeforePresent([&pacer, rate] { pacer.WaitToPresent(rate); });
      for (int frame = -warmup; frame < frames; ++frame) {
        if (walk && (frame + warmup) % turn == 0) {
          const bool left = ((frame + warmup) / turn) % 2 == 1;
          std::istringstream keys(left ? "key-up Right\nkey-down Left\n" : "key-up Left\nkey-down Right\n");
          harness.Run(keys, "walk");
        }
        if (frame == 0) cpu = CpuSeconds();
        engine.Frame(pacer.Begin());
        const auto now = eng::FramePacer::Clock::now();
        if (frame >= 0) {
          intervals.push_back(std::chrono::duration<double>(now - last).count());
          work.push_back(std::chrono::duration<double>(now - pacer.Started()).count());
        }
        last = now;
        pacer.End(rate);
      }
      cpu = CpuSeconds() - cpu;
      render->SetBeforePresent(nullptr);
      std::istringstream end(shot.empty() ? "" : "screenshot " + shot + "\n");
      harness.Run(end, "walk");
      if (!shot.empty()) {
        // The whole window too, bars round the view included.
        SDL_Renderer* sdl = render->SdlRenderer();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(sdl, &lw, &lh);
        SDL_RenderSetLogicalSize(sdl, 0, 0);
        eng::Image whole(w, h);
        if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, whole.rgba.data(), w * 4) == 0)
          eng::SavePNG(whole, shot + ".window.png");
        SDL_RenderSetLogicalSize(sdl, lw, lh);
      }
    }
    engine.DestroyImmediate(engine.SceneRoot());
  }
  for (size_t i = 0; i < intervals.size(); ++i) std::printf("%.6f %.6f\n", intervals[i], work[i]);
  std::printf("cpu %.6f\n", cpu);
  return rc;
}
