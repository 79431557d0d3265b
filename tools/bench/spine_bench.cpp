// One simulated second of the test level, headless: 30 frames of 1/30 s, so 50 physics steps,
// with the sheep walking right and jumping twice.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/PlayerCtrl.hpp"
#include "app/Registration.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/GameCtrl.hpp"

namespace fs = std::filesystem;

namespace {

const std::string kTestLevel =
    fs::path(SHEEPISH_SOURCE_DATA_DIR).parent_path() / "tests/levels/data/GameLevel/LT_Moves.json";

// Reloads the level in each iteration with the clock paused, so every timed second starts from a
// freshly loaded level and only the 30 frames of play are measured.
void BM_TestLevelOneSecond(benchmark::State& state) {
  eng::Log::SetEnabled(false);
  // mkdtemp writes the folder's real name over the X's, so it needs this writable string.
  std::string pattern = (fs::temp_directory_path() / "sheepish-spine-bench-XXXXXX").string();
  fs::path prefs = mkdtemp(pattern.data());
  eng::Prefs::Open(prefs.string());
  // The registry is shared by the whole process, so earlier entries are cleared ahead of
  // registering.
  eng::TypeRegistry::Get().Clear();
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  {
    // The inner scope ends the engine before the registry is cleared and the preference folder
    // removed.
    eng::Engine engine;
    engine.AddSystem<eng::InputSystem>(false);
    auto* world = engine.AddSystem<eng::PhysicsWorld>();
    engine.LoadScene("Main");
    engine.Frame(1.0 / 30);
    engine.Frame(1.0 / 30);
    GameCtrl* ctrl = GameCtrl::Instance();
    int frames = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ctrl->LoadLevelFile(kTestLevel, [ctrl] { ctrl->ChangeGameState(EGameState::Play); });
      // Looked up again after each load, so the pointer is to the current player, not the previous
      // level's.
      auto* player = dynamic_cast<PlayerCtrl*>(ctrl->curPlayer.Get());
      engine.Frame(1.0 / 30);  // the level wakes and starts
      state.ResumeTiming();
      for (int i = 0; i < 30; ++i) {
        player->Move(1);
        // The jumps come 7 frames apart, about 0.23 s.
        if (i == 5 || i == 12) player->Jump();
        engine.Frame(1.0 / 30);
        ++frames;
      }
      benchmark::DoNotOptimize(player->node()->Position());
    }
    state.counters["bodies"] = static_cast<double>(world->BodyCount());
    // kAvgIterations divides the total by the iteration count, so this reads 30.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    engine.DestroyImmediate(engine.SceneRoot());
  }
  eng::TypeRegistry::Get().Clear();
  fs::remove_all(prefs);
  eng::Log::SetEnabled(true);
}
BENCHMARK(BM_TestLevelOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
