// The two start-up components for layouts without the start-up manager: a timed logo and a
// full-screen movie that a key cancels, each ending in the next scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/VideoPlayer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "shell/LogoPanel.hpp"
#include "shell/SplashVideo.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// Builds a small data directory with one target scene and one movie, then steps the engine by a
// fixed 0.1 s per frame, so the timing does not depend on the machine. Arrival needs both the
// scene's name and its only root node, which shows that the scene was really loaded.
class StartupComponentsTest : public ::testing::Test {
 protected:
  StartupComponentsTest() {
    dir_ = fs::temp_directory_path() / ("sheepish-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "Video");
    std::ofstream(dir_ / "scenes" / "Next.json") << R"({"version": 1, "roots": [{"name": "Arrived"}]})";
    fs::copy_file(fs::path(SHEEPISH_SOURCE_DATA_DIR) / "Video" / "splash.webm", dir_ / "Video" / "splash.webm",
                  fs::copy_options::overwrite_existing);
    data_.Set(dir_);
    input_ = engine_.AddSystem<eng::InputSystem>(false);
  }
  ~StartupComponentsTest() override { fs::remove_all(dir_); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(0.1);
  }
  bool Arrived() { return engine_.CurrentSceneName() == "Next" && engine_.Find("/Arrived") != nullptr; }

  testsupport::ScopedDataDir data_;
  fs::path dir_;
  // Declared after data_, so the engine is destroyed first, while data_ still exists.
  eng::Engine engine_;
  eng::InputSystem* input_ = nullptr;
};

}  // namespace

TEST_F(StartupComponentsTest, LogoWaitsItsTimeThenLoadsTheNextScene) {
  auto* logo = engine_.CreateRoot("Logo")->AddComponent<LogoPanel>();
  // The first frame only starts the component. Four frames therefore count 0.3 s, short of 0.5 s,
  // and eight count 0.7 s.
  logo->logoDurTime = 0.5f;
  logo->NextScene = "Next";
  Frames(4);  // 0.3 s after its start
  EXPECT_FALSE(Arrived());
  Frames(4);
  EXPECT_TRUE(Arrived());
}

TEST_F(StartupComponentsTest, MoviePlaysUntilAKeyCancelsIt) {
  eng::Node* node = engine_.CreateRoot("Splash");
  auto* player = node->AddComponent<eng::VideoPlayer>();
  auto* splash = node->AddComponent<SplashVideo>();
  splash->mainScene = "Next";
  Frames(3);
  // The movie must be running before the key goes down; otherwise arriving could also mean that it
  // failed to play.
  ASSERT_TRUE(player->IsPlaying());
  EXPECT_FALSE(Arrived());
  input_->InjectKey(eng::Key::Space, true);
  Frames(2);
  EXPECT_TRUE(Arrived());
}

TEST_F(StartupComponentsTest, AMovieThatCannotPlayGoesStraightOn) {
  eng::Node* node = engine_.CreateRoot("Splash");
  node->AddComponent<eng::VideoPlayer>();
  auto* splash = node->AddComponent<SplashVideo>();
  // The fixture copies only splash.webm, so this file does not exist, and the component has to
  // move on without any key.
  splash->videoUrl = "Video/missing.webm";
  splash->mainScene = "Next";
  Frames(2);
  EXPECT_TRUE(Arrived());
}
