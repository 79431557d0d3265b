// The preference file: whatever is in prefs.json, opening the store keeps the game running,
// and what it then stores it can read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

namespace fs = std::filesystem;

namespace {
fs::path gDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "sheepish-fuzz-prefs-XXXXXX").string();
  gDir = mkdtemp(pattern.data());
  eng::Log::SetEnabled(false);
  std::atexit([] { fs::remove_all(gDir); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (auto& entry : fs::directory_iterator(gDir)) fs::remove_all(entry.path());
  std::ofstream(gDir / eng::Prefs::kFileName, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  if (!eng::Prefs::Open(gDir.string())) __builtin_trap();
  (void)eng::Prefs::GetInt("maxPassLevelId1");
  (void)eng::Prefs::GetString("language");
  // A save now and then (each is a synced write): a value from the input, read back as stored.
  if (size > 0 && data[0] % 8 == 0) {
    const std::string value(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
    eng::Prefs::SetString("fuzz", value);
    eng::Prefs::SetInt("fuzzInt", static_cast<int>(size));
    if (eng::Prefs::GetInt("fuzzInt") != static_cast<int>(size)) __builtin_trap();
    if (!eng::Prefs::Open(gDir.string()) || eng::Prefs::GetInt("fuzzInt") != static_cast<int>(size)) __builtin_trap();
  }
  return 0;
}
