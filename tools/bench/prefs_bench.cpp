#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/services/Prefs.hpp"

namespace fs = std::filesystem;

namespace {

// A store in a fresh temp folder holding a realistic handful of keys.
fs::path OpenScratchStore() {
  std::string pattern = (fs::temp_directory_path() / "sheepish-prefs-bench-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  eng::Prefs::Open(dir.string());
  for (int chapter = 0; chapter < 4; ++chapter) eng::Prefs::SetInt("maxPassLevelId" + std::to_string(chapter), 9);
  eng::Prefs::SetString("systemLanguage", "English");
  return dir;
}

// Reads happen every frame in places (sound switches); they must stay in-memory lookups.
void BM_PrefsGetInt(benchmark::State& state) {
  fs::path dir = OpenScratchStore();
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetInt("maxPassLevelId2", 0));
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);

// A flushed change costs a whole atomic rewrite with two fsyncs; this shows what a level win pays.
void BM_PrefsSetIntWrites(benchmark::State& state) {
  fs::path dir = OpenScratchStore();
  int n = 0;
  for (auto _ : state) {
    eng::Prefs::SetInt("maxPassLevelId1", ++n);
    eng::Prefs::Flush();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSetIntWrites)->Unit(benchmark::kMillisecond);

}  // namespace
