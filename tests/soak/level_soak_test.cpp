// Levels loaded over and over, as a long session does: the process's resident memory after the
// last block of loads is no larger than after the first (beyond a small allowance), so nothing a
// level makes outlives its release. Under AddressSanitizer freed memory is not held back in
// quarantine here, or the figure would measure the quarantine instead of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }

namespace fs = std::filesystem;

namespace {

long ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

// SHEEPISH_SOAK_LOADS sets the run's length (10000 for a long soak by hand); CI runs 3000, the
// figure taken after the first and the last thousand.
int Loads() {
  const char* env = std::getenv("SHEEPISH_SOAK_LOADS");
  const int n = env ? std::atoi(env) : 0;
  return n >= 30 ? n : 3000;
}

}  // namespace

TEST(LevelSoak, MemoryStaysFlatOverRepeatedLevelLoads) {
  std::string pattern = (fs::temp_directory_path() / "sheepish-soak-XXXXXX").string();
  const std::string prefsDir = mkdtemp(pattern.data());
  eng::Prefs::Open(prefsDir);
  eng::Log::SetEnabled(false);
  eng::TypeRegistry::Get().Clear();
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  {
    eng::Engine engine;
    app::AddEngineSystems(engine, {});
    app::ScriptHarness harness(engine);
    std::istringstream boot("prefs-clear\nboot\n");
    ASSERT_EQ(harness.Run(boot, "soak"), 0);

    // Levels of both kinds of play: pushing, dragging, the running chapter.
    const char* levels[] = {"load Adventure 1", "load Adventure 2", "load Adventure 3", "load Vimble 1"};
    const int loads = Loads(), block = loads / 3;
    long afterFirst = 0;
    for (int i = 0; i < loads; ++i) {
      std::istringstream step(std::string(levels[i % 4]) + "\nframes 3\n");
      ASSERT_EQ(harness.Run(step, "soak"), 0) << "load " << i;
      if (i + 1 == block) afterFirst = ResidentBytes();
    }
    const long afterLast = ResidentBytes();
    ASSERT_GT(afterFirst, 0);
    // A level's own objects are a few hundred KB; a leak of one a load would pass this bound
    // within the run's second and third blocks.
    const long kAllowance = 8L << 20;
    EXPECT_LT(afterLast - afterFirst, kAllowance)
        << "resident memory grew from " << afterFirst / 1024 << " KB after " << block << " loads to "
        << afterLast / 1024 << " KB after " << loads;
    engine.DestroyImmediate(engine.SceneRoot());
  }
  eng::Log::SetEnabled(true);
  eng::TypeRegistry::Get().Clear();
  eng::Platform::Reset();
  fs::remove_all(prefsDir);
}
