// The start-up scene played through the harness against a local update server that says an
// update is required: the dialog comes up over the main scene and its buttons act.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/Harness.hpp"
#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/MainQueue.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/services/Web.hpp"
#include "shell/PeltoManager.hpp"
#include "support/local_server.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kKey = "hk7c1e0b9a8f2d3e";  // this test's own 16 characters

class StartupUpdateTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sheepish-startup-XXXXXX").string();
    prefsDir_ = mkdtemp(pattern.data());
    eng::Prefs::Open(prefsDir_);
    eng::TypeRegistry::Get().Clear();
    app::RegisterAllComponents(eng::TypeRegistry::Get());
    eng::Web::Start();
    eng::Web::SetReachabilityOverride(eng::NetReachability::ReachableViaLocalAreaNetwork);
    const std::string force = GetParam();
    server_.http.Post(PeltoManager::kUpdatePath, [force](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(R"({"code":"100","result":{"force_update":")") + force +
                               R"(","tiptxt":"","last_client_version":"1.0.7"}})",
                           "application/json");
    });
    ASSERT_TRUE(server_.Start());
    const std::string url = server_.Url(PeltoManager::kUpdatePath);
    setenv(PeltoManager::kUpdateUrlEnvVar, url.c_str(), 1);
    setenv(PeltoManager::kApiKeyEnvVar, kKey, 1);
  }
  void TearDown() override {
    testsupport::RestartWeb();
    server_.Stop();
    eng::Web::SetReachabilityOverride(std::nullopt);
    unsetenv(PeltoManager::kUpdateUrlEnvVar);
    unsetenv(PeltoManager::kApiKeyEnvVar);
    eng::TypeRegistry::Get().Clear();
    eng::Platform::Reset();
    fs::remove_all(prefsDir_);
    for (const std::string& line : eng::Log::Recent()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  }

  static int Play(app::ScriptHarness& harness, const std::string& script) {
    std::istringstream in(script);
    return harness.Run(in, "startup_update");
  }

  testsupport::LocalServer server_;
  std::string prefsDir_;
};

}  // namespace

TEST_P(StartupUpdateTest, DialogOverTheMainSceneAndItsButtonsAct) {
  const bool forced = std::string(GetParam()) == "1";
  eng::Engine engine;
  app::AddEngineSystems(engine, {});
  app::ScriptHarness harness(engine);
  // The forced case plays in Chinese, the optional one in English: the default text follows.
  ASSERT_EQ(Play(harness, std::string("lang ") + (forced ? "Chinese" : "English") + "\nboot Startup\nwait 1\nkey Space\nframes 2\n"), 0);
  // The reply comes back on the frame loop; frames run until it has (at most a few seconds).
  PeltoManager* manager = PeltoManager::StoredInstance();
  ASSERT_NE(manager, nullptr);
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (manager->State() == EPeltoState::Checking && std::chrono::steady_clock::now() < end) {
    harness.RunFrames(1);
    std::this_thread::sleep_for(2ms);
  }
  const std::string panel = "/PeltoManager/Canvas/Root/UpdatePanel/Root";
  ASSERT_EQ(Play(harness, "expect field /PeltoManager PeltoManager state Dialog\n"
                          "expect active " + panel + " true\n"
                          "expect active " + panel + "/Window/Cancel " + (forced ? "false" : "true") + "\n"
                          "expect text " + panel + "/Window/Tip \"" +
                          (forced ? "新版本内容已更新，请前往官方授权渠道PeltoApp下载更新！"
                                  : "A new version is out. Please update it from the official PeltoApp store.") +
                          "\"\n"
                          "click " + panel + "/Window/OK\n"
                          "expect log \"call OpenOnPelto\"\n"
                          "expect active " + panel + " true\n"),
            0);
  if (forced) {
    // Back cannot pass a forced update: it leaves the game rather than opening the quit question
    // under the dialog.
    ASSERT_EQ(Play(harness, "key Escape\nexpect quit\n"), 0);
    eng::Node* quitBox = engine.Find("/Main/Canvas/ServicePanels/MessageBox/Root");
    ASSERT_NE(quitBox, nullptr);
    EXPECT_FALSE(quitBox->ActiveInHierarchy());
  } else {
    // Back is Cancel (the button itself is pressed in the unit test): the player goes on.
    ASSERT_EQ(Play(harness, "key Escape\n"
                            "expect field /PeltoManager PeltoManager state Finished\n"
                            "expect active /PeltoManager/Canvas/Root false\n"
                            "expect active /Main/Canvas/ServicePanels/MessageBox/Root false\n"
                            "click /Main/Canvas/MenuScreens/MainMenu/Root/Settings\n"
                            "expect active /Main/Canvas/SettingScreens/Setting/Root true\n"),
              0);
  }
  engine.DestroyImmediate(engine.SceneRoot());
  engine.DestroyImmediate(engine.PersistentRoot());
}

// The reply's update kind: "1" forced, "2" optional.
INSTANTIATE_TEST_SUITE_P(ForcedAndOptional, StartupUpdateTest, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string(info.param) == "1" ? "Forced" : "Optional"; });
