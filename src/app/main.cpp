// The game binary: the windowed game, the headless script harness and the data checker.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/CheckData.hpp"
#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/gfx/FramePacing.hpp"
#include "engine/platform/DesktopBridge.hpp"
#include "engine/platform/MainLoop.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/GameCtrl.hpp"
#include "shell/ShellSettings.hpp"

namespace {

// The windowed game starts in the start-up scene (splash, then the main scene).
constexpr const char* kStartScene = "Startup";

struct Options {
  bool headless = false;
  bool checkData = false;
  bool strict = false;
  bool version = false;
  bool help = false;
  bool scriptHelp = false;
  bool verbose = false;
  std::string script;
  std::string dataDir;
  std::string scene = kStartScene;
  // Either both stay 0 or both are positive after a successful parse, so main tests the width
  // alone.
  int screenW = 0, screenH = 0;
  int frameRate = 0;  // desktop frames a second; 0: the preference, else the display's rate
};

const char* kUsage =
    "usage: sheepish [options]\n"
    "  --headless         run without a window, with a fixed frame time of 1/30 s\n"
    "  --script FILE      play a harness script; exit 0 only if every check held\n"
    "  --script-help      list the harness commands\n"
    "  --check-data       check every template, picture, sound and text under data/ and report\n"
    "                     every problem; levels not built yet are listed\n"
    "  --strict           with --check-data: a level not built yet is a problem too\n"
    "  --data DIR         use DIR as the data folder\n"
    "  --scene NAME       the scene the windowed game starts in (default Startup)\n"
    "  --screen WxH       logical screen size (default 1334x750)\n"
    "  --frame-rate N     frames a second on the desktop, 1..240 (default: the preference\n"
    "                     frameRate, else the display's refresh rate)\n"
    "  --verbose          write the debug log to stderr (off in the shipped settings)\n"
    "  --version          print the version\n"
    "  --help             this text and the harness commands\n";

std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::cerr << "sheepish: " << a << " needs a value\n";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-data") {
      o.checkData = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--script-help") {
      o.scriptHelp = true;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--screen") {
      std::string size;
      if (!value(size)) return std::nullopt;
      if (std::sscanf(size.c_str(), "%dx%d", &o.screenW, &o.screenH) != 2 || o.screenW <= 0 ||
          o.screenH <= 0) {
        std::cerr << "sheepish: --screen expects WxH, got " << size << "\n";
        return std::nullopt;
      }
    } else if (a == "--frame-rate") {
      std::string rate;
      if (!value(rate)) return std::nullopt;
      if (std::sscanf(rate.c_str(), "%d", &o.frameRate) != 1 || o.frameRate < eng::kMinFrameRate ||
          o.frameRate > eng::kMaxFrameRate) {
        std::cerr << "sheepish: --frame-rate expects 1..240, got " << rate << "\n";
        return std::nullopt;
      }
    } else {
      std::cerr << "sheepish: unknown option " << a << "\n" << kUsage;
      return std::nullopt;
    }
  }
  return o;
}

constexpr double kHiddenWait = 2.0;  // seconds a hidden window's loop sleeps between frames

// The handler does no more than set this flag, since little else is allowed inside a signal
// handler; volatile makes the loop read it afresh each time round.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) {
  gInterrupted = 1;
}

int RunRealTime(eng::Engine& engine, const std::string& scene, int frameRate) {
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  engine.LoadScene(scene);
  bool wasHidden = false;
  eng::RunMainLoop(
      [&engine, &wasHidden, frameRate](double seconds) {
        eng::LoopStep step;
        if (gInterrupted || engine.QuitRequested()) {
          step.go = false;
          return step;
        }
        // The shell asks for its (phone) frame rate once it is up, the display may change as the
        // window moves and the preference may change in play: chosen every frame.
        const eng::RenderSystem* render = eng::RenderSystem::Current();
        const int chosen = frameRate > 0 ? frameRate : eng::Prefs::GetInt("frameRate", 0);
        step.rate = eng::ChooseFrameRate(eng::Platform::IsMobile(), eng::Platform::TargetFrameRate(), chosen,
                                         render ? render->DisplayRefreshRate() : 0);
        engine.Frame(seconds);
        // Minimised or hidden: the game is paused, nothing is drawn and the sound waits, so the
        // loop sleeps until the window system has news, or the wait passes (saves and the queue
        // go on).
        step.hidden = render && render->ScreenHidden();
        if (step.hidden != wasHidden) eng::AudioDevice::SetOutputHeld(step.hidden);
        wasHidden = step.hidden;
        return step;
      },
      kHiddenWait);
  return 0;
}

// Prints the report to standard output and returns 1 if it holds any problem, else 0, so a build
// script can rely on the exit code.
int RunCheckData(bool strict) {
  const app::CheckDataReport report = app::CheckData(strict);
  for (const auto& p : report.problems) std::cout << p << "\n";
  // Without --strict the unbuilt levels are news, not problems.
  if (!strict)
    for (const auto& n : report.notBuilt) std::cout << n << "\n";
  const size_t n = report.problems.size();
  std::cout << "check-data: " << report.templates << " templates, " << report.notBuilt.size()
            << " levels not built yet, " << n << " problem" << (n == 1 ? "" : "s") << "\n";
  return n == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseCommandLine(argc, argv);
  if (!options) return 2;
  if (options->strict && !options->checkData) {
    std::cerr << "sheepish: --strict goes with --check-data\n";
    return 2;
  }
  if (options->version) {
    std::cout << "sheepish " << SHEEPISH_VERSION << "\n";
    return 0;
  }
  // Help needs only the harness's command table: no data, no sound device, no window.
  if (options->help || options->scriptHelp) {
    eng::Engine engine;
    app::ScriptHarness harness(engine);
    if (options->help) std::cout << kUsage << "\n";
    std::cout << "harness commands:\n" << harness.Usage();
    return 0;
  }

  // A headless run has no one to hear it: without an explicit choice, no sound card is opened.
  if (options->headless || options->checkData) setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Quiet until the settings say otherwise: a player's terminal gets error lines only.
  eng::Log::SetVerbose(options->verbose);
  eng::Log::SetEnabled(false);
  eng::Resources::SetDataDir(eng::Resources::FindDataDir(argc > 0 ? argv[0] : "", options->dataDir));
  eng::Log::SetEnabled(shell_settings::IsDebug(true));
  eng::Log::InfoS("resources: data folder ", eng::Resources::DataDir().string());
  eng::Prefs::SetGrowingKeys(GameCtrl::GrowingPrefKeys());
  eng::Prefs::OpenDefault();
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  app::SystemsSettings systems;
  if (options->screenW > 0) {
    systems.width = options->screenW;
    systems.height = options->screenH;
  }
  systems.headless = options->headless || options->checkData;

  int rc = 0;
  {
    eng::Engine engine;
    app::AddEngineSystems(engine, systems);
    const eng::RenderSystem* screen = eng::RenderSystem::Current();
    if (!systems.headless && (!screen || !screen->Ok() || !eng::DesktopBridge::HasDisplay())) {
      // Running on invisibly would leave a player looking at nothing.
      std::cerr << "sheepish: no display: cannot open a window (try --headless --script FILE)\n";
      rc = 1;
    } else if (options->checkData) {
      rc = RunCheckData(options->strict);
    } else if (!options->script.empty()) {
      app::ScriptHarness harness(engine);
      rc = harness.RunFile(options->script);
    } else if (options->headless) {
      std::cerr << "sheepish: --headless needs --script FILE\n";
      rc = 2;
    } else {
      rc = RunRealTime(engine, options->scene, options->frameRate);
    }
    engine.DestroyImmediate(engine.SceneRoot());
  }
  return rc;
}
