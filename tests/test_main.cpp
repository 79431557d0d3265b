// Test entry point: the unit tests run without a display or sound card, whatever the caller's
// environment says, unless a driver was chosen explicitly.
//
// Every test must leave the process as it found it, so that the tests pass in any order and in
// one process: a listener compares the shared state the engine keeps (data folder, running
// engine, log switch, screen size, system and text languages) before and after each test, fails the test
// that changed it, and puts it back so that one leak fails one test only. Layer names are only
// put back: the physics world names them from the project file when it starts, as in the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/data/Resources.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

struct SharedState {
  std::filesystem::path dataDir;
  bool engineRunning = false;
  bool logEnabled = true;
  int screenWidth = 0, screenHeight = 0;
  std::string systemLanguage;
  eng::TextLang uiLang = eng::TextLang::Latin, meshLang = eng::TextLang::Latin;
  std::array<std::string, 32> layerNames;

  static SharedState Read() {
    SharedState s;
    s.dataDir = eng::Resources::DataDir();
    s.engineRunning = eng::Engine::Instance() != nullptr;
    s.logEnabled = eng::Log::Enabled();
    s.screenWidth = eng::Platform::ScreenWidth();
    s.screenHeight = eng::Platform::ScreenHeight();
    s.systemLanguage = eng::Platform::SystemLanguage();
    s.uiLang = eng::UiSystem::DefaultLanguage();
    s.meshLang = eng::TextMesh::DefaultLanguage();
    for (int layer = 0; layer < 32; ++layer)
      s.layerNames[static_cast<size_t>(layer)] = eng::Layers::Name(layer);
    return s;
  }
};

class SharedStateCheck : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { before_ = SharedState::Read(); }

  void OnTestEnd(const testing::TestInfo&) override {
    const SharedState after = SharedState::Read();
    EXPECT_EQ(after.dataDir, before_.dataDir) << "the test left the data folder changed";
    EXPECT_EQ(after.engineRunning, before_.engineRunning) << "the test left an engine running";
    EXPECT_EQ(after.logEnabled, before_.logEnabled) << "the test left the log switched";
    EXPECT_EQ(after.screenWidth, before_.screenWidth) << "the test left the screen size changed";
    EXPECT_EQ(after.screenHeight, before_.screenHeight) << "the test left the screen size changed";
    EXPECT_EQ(after.systemLanguage, before_.systemLanguage) << "the test left the system language changed";
    EXPECT_EQ(after.uiLang, before_.uiLang) << "the test left the UI text language changed";
    EXPECT_EQ(after.meshLang, before_.meshLang) << "the test left the world text language changed";
    Restore(after);
  }

 private:
  void Restore(const SharedState& after) const {
    if (after.dataDir != before_.dataDir) eng::Resources::SetDataDir(before_.dataDir);
    eng::Log::SetEnabled(before_.logEnabled);
    if (after.systemLanguage != before_.systemLanguage) eng::Platform::Reset();
    eng::Platform::SetScreenSize(before_.screenWidth, before_.screenHeight);
    eng::UiSystem::SetDefaultLanguage(before_.uiLang);
    eng::TextMesh::SetDefaultLanguage(before_.meshLang);
    if (after.layerNames != before_.layerNames) {
      eng::Layers::Reset();
      for (int layer = 0; layer < 32; ++layer)
        eng::Layers::SetName(layer, before_.layerNames[static_cast<size_t>(layer)]);
    }
  }

  SharedState before_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A test that uses preferences without opening a store of its own gets this process's
  // scratch folder, never the player's file.
  std::filesystem::path prefsDir;
  if (!std::getenv(eng::Prefs::kDirEnvVar)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sheepish-test-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      prefsDir = pattern;
      setenv(eng::Prefs::kDirEnvVar, pattern.c_str(), 1);
    }
  }
  // As with --verbose: the shipped settings switch the debug log off for players, and a test's
  // output keeps its info lines (and the switch stays on as the shell finds it).
  eng::Log::SetVerbose(true);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new SharedStateCheck);
  const int rc = RUN_ALL_TESTS();
  if (!prefsDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(prefsDir, ec);
  }
  return rc;
}
