// The start-up update check against a local server: every way the store can answer, or not.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/EventManager.hpp"
#include "core/UConst.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/MainQueue.hpp"
#include "engine/services/Web.hpp"
#include "shell/CheckUpdateData.hpp"
#include "shell/Main.hpp"
#include "shell/PeltoManager.hpp"
#include "shell/PeltoManagerTrigger.hpp"
#include "shell/PeltoUpdatePanel.hpp"
#include "support/local_server.hpp"

using namespace std::chrono_literals;

namespace {

constexpr const char* kKey = "tk3d9f0c2a7b6e5d";  // 16 characters, this test's own

// A global, because the listener is a plain function with no object to count in. Tests that run
// several checks must reset it, since Finished() expects exactly one event.
int gFinished = 0;
void OnFinished(eng::Object*, const VexoEvent::Event&) {
  ++gFinished;
}

// Runs a real PeltoManager against a local HTTP server. The handler runs on a server thread and
// shares the answer, the hang flags and the received form with the test through mutex_. Replies
// reach the manager only when the test drains the main queue, so each test decides when, or
// whether, a reply is handed over.
class PeltoUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFinished = 0;
    eng::Log::ClearRecent();
    eng::Web::Start();
    // Pins the network state so the result does not depend on the machine the test runs on.
    eng::Web::SetReachabilityOverride(eng::NetReachability::ReachableViaLocalAreaNetwork);
    server_.http.Post(PeltoManager::kUpdatePath, [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      params_ = request.params;
      // wait_for gives up the mutex while it waits, so the test can still lock it to release the
      // handler. The five-second cap is longer than the one-second check timeout, so the client
      // gives up first, yet a handler that nobody releases still ends.
      if (hang_) release_.wait_for(lock, 5s, [this] { return released_; });
      response.status = status_;
      response.set_content(body_, "application/json");
    });
    ASSERT_TRUE(server_.Start());
    SetUrl(server_.Url(PeltoManager::kUpdatePath));
    setenv(PeltoManager::kApiKeyEnvVar, kKey, 1);

    shell_ = engine_.CreateRoot("Shell")->AddComponent<Main>();
    // Compared with the last part of the store's version: "1.2.10" counts as 10 and is newer than
    // 9.
    shell_->curVersion = 9;
    shell_->gameType = EGameType::Sheepish;
    VexoEvent::EventManager::Instance()->Register(UConst::Event_PeltoLogicFinish, &OnFinished);

    eng::Node* root = engine_.CreateRoot("PeltoManager");
    uiRoot_ = root->CreateChild("UiRoot");
    eng::Node* panelNode = uiRoot_->CreateChild("UpdatePanel");
    panel_ = panelNode->AddComponent<PeltoUpdatePanel>();
    panel_->uiRoot = eng::Handle<eng::Node>(panelNode->CreateChild("Root"));
    panel_->uiRoot->SetActive(false);
    panel_->okBtn = eng::Handle<eng::Button>(panel_->uiRoot->CreateChild("OK")->AddComponent<eng::Button>());
    panel_->cancelBtn = eng::Handle<eng::Button>(panel_->uiRoot->CreateChild("Cancel")->AddComponent<eng::Button>());
    panel_->tipText = eng::Handle<eng::UIText>(panel_->uiRoot->CreateChild("Tip")->AddComponent<eng::UIText>());
    manager_ = root->AddComponent<PeltoManager>();
    manager_->uiRoot = eng::Handle<eng::Node>(uiRoot_);
    manager_->peltoUpdatePanel = eng::Handle<PeltoUpdatePanel>(panel_);
    manager_->checkTimeout = 1.f;
  }

  void TearDown() override {
    {
      // A held handler has to be let go before the web service restarts and the server stops, or
      // it could keep its thread busy for the rest of its five seconds. The flag changes under the
      // mutex so the waiting handler cannot miss the wake-up.
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    testsupport::RestartWeb();
    server_.Stop();
    eng::Web::SetReachabilityOverride(std::nullopt);
    unsetenv(PeltoManager::kApiKeyEnvVar);
    unsetenv(PeltoManager::kUpdateUrlEnvVar);
    // Whatever happened, the key never reached the log.
    for (const std::string& line : eng::Log::Recent()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  }

  static void SetUrl(const std::string& url) { setenv(PeltoManager::kUpdateUrlEnvVar, url.c_str(), 1); }

  void Answer(int status, std::string body) {
    // The handler reads both fields on the server's thread, so they change together under its
    // lock.
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }

  // Drains replies until the check leaves Checking, for at most `limit`.
  bool Settle(std::chrono::milliseconds limit = 4000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Only the queue is drained and Update is not called, so it is the reply or its failure that
    // ends the check here. If Init has already ended it, the loop does not run at all and the
    // result is true.
    while (manager_->State() == EPeltoState::Checking && std::chrono::steady_clock::now() < end) {
      eng::MainQueue::Drain();
      std::this_thread::sleep_for(2ms);
    }
    return manager_->State() != EPeltoState::Checking;
  }

  // Demands the end state, a hidden overlay and exactly one finish event, so an event sent twice
  // fails as surely as one never sent.
  bool Finished() const { return manager_->State() == EPeltoState::Finished && !uiRoot_->ActiveSelf() && gFinished == 1; }

  eng::Engine engine_;
  testsupport::LocalServer server_;
  std::mutex mutex_;
  std::condition_variable release_;
  bool hang_ = false, released_ = false;
  int status_ = 200;
  std::string body_;
  httplib::Params params_;
  Main* shell_ = nullptr;
  PeltoManager* manager_ = nullptr;
  PeltoUpdatePanel* panel_ = nullptr;
  eng::Node* uiRoot_ = nullptr;
};

}  // namespace

TEST_F(PeltoUpdateTest, ForcedUpdateShowsTheDialogWithoutCancelAndOkKeepsItUp) {
  // 10 is above the shell's 9, so the dialog opens; force "1" takes Cancel away, and the empty
  // tiptxt leaves the panel's own tipStr on show.
  Answer(200, R"({"code":"100","result":{"force_update":"1","tiptxt":"","last_client_version":"1.2.10"}})");
  manager_->Init();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(manager_->State(), EPeltoState::Dialog);
  EXPECT_TRUE(panel_->IsShown());
  EXPECT_FALSE(panel_->cancelBtn->node()->ActiveSelf());
  EXPECT_EQ(panel_->tipText->Text(), panel_->tipStr);
  EXPECT_TRUE(eng::Log::Contains("版本比较低，需要弹窗"));

  // The signed form as the endpoint sees it.
  {
    std::lock_guard lock(mutex_);
    ASSERT_EQ(params_.count("ts"), 1u);
    const std::string ts = params_.find("ts")->second;
    EXPECT_EQ(params_.find("ac")->second, "readgameversion");
    // The time stamp comes from the running clock, so the expected token is worked out again from
    // the gameid and ts that actually arrived.
    EXPECT_EQ(params_.find("token")->second, check_update::Signature(params_.find("gameid")->second, kKey, ts));
  }

  panel_->okBtn->Click();
  EXPECT_TRUE(eng::Log::Contains("call OpenOnPelto"));
  EXPECT_TRUE(panel_->IsShown());
  // OK must not let the player past a forced update: the dialog stays and no finish event goes
  // out.
  EXPECT_EQ(gFinished, 0);
}

TEST_F(PeltoUpdateTest, OptionalUpdateShowsCancelWhichGoesOnIntoTheGame) {
  Answer(200, R"({"code":"100","result":{"force_update":"2","tiptxt":"Wool 2.0","last_client_version":"2.0.12"}})");
  // Hidden beforehand, so finding it active later proves that the panel turned it on for force
  // "2".
  panel_->cancelBtn->node()->SetActive(false);
  manager_->Init();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(manager_->State(), EPeltoState::Dialog);
  EXPECT_TRUE(panel_->cancelBtn->node()->ActiveSelf());
  EXPECT_EQ(panel_->tipText->Text(), "Wool 2.0");
  panel_->cancelBtn->Click();
  EXPECT_TRUE(Finished());
}

TEST_F(PeltoUpdateTest, EveryOtherAnswerGoesStraightIntoTheGame) {
  struct Case {
    int status;
    const char* body;
    int curVersion;
    const char* line;
  } cases[] = {
      {200, R"({"code":"100","result":{"force_update":"-1","last_client_version":"1.2.99"}})", 9, "hide ui root"},
      {200, R"({"code":"100","result":{"force_update":"1","last_client_version":"1.2.10"}})", 10, "当前版本比较高,不需要弹窗"},
      {200, R"({"code":"204","result":{"force_update":"1","last_client_version":"1.2.10"}})", 9, "hide ui root"},
      {200, R"({"code":"100"})", 9, "result 解析失败"},
      {200, "<html>not json", 9, "解析失败"},
      {500, "Internal Server Error", 9, "解析失败"},
      // A reply past its bound is cut off; the check goes on as for any failed transfer.
      {200, nullptr, 9, "解析失败"},
  };
  // Spaces after a JSON document are legal, and 99 is above 9, so this reply would open the dialog
  // if it were read whole. Only the size bound makes it fail.
  const std::string huge = R"({"code":"100","result":{"force_update":"1","last_client_version":"9.9.99"}})" +
                           std::string(200000, ' ');
  for (const auto& c : cases) {
    gFinished = 0;
    eng::Log::ClearRecent();
    // Init does nothing once isInit is set, and the case before has hidden the overlay, so both
    // are put back for each run.
    manager_->isInit = false;
    uiRoot_->SetActive(true);
    shell_->curVersion = c.curVersion;
    const std::string body = c.body ? c.body : huge;
    Answer(c.status, body);
    manager_->Init();
    ASSERT_TRUE(Settle()) << body.substr(0, 80);
    EXPECT_TRUE(Finished()) << body.substr(0, 80);
    EXPECT_FALSE(panel_->IsShown()) << body.substr(0, 80);
    EXPECT_TRUE(eng::Log::Contains(c.line)) << body.substr(0, 80);
    // Keeps whole replies out of the log; the 200,000-character body would break this at once.
    for (const auto& line : eng::Log::Recent()) EXPECT_LT(line.size(), 600u) << line.substr(0, 200);
  }
}

TEST_F(PeltoUpdateTest, ASilentServerTimesOutAndTheGameGoesOn) {
  hang_ = true;
  Answer(200, R"({"code":"100","result":{"force_update":"1","last_client_version":"9.9.99"}})");
  const auto start = std::chrono::steady_clock::now();
  manager_->Init();
  ASSERT_TRUE(Settle(4000ms));
  // The limit lies below the handler's five-second hold, so passing means that the timeout ended
  // the check and not a late answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3500ms);
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(panel_->IsShown());
}

// Should a reply never be handed over (here: the queue is not drained), the overlay still lets
// the player in shortly after the check's timeout, and the reply that comes later changes nothing.
TEST_F(PeltoUpdateTest, ACheckWhoseReplyNeverComesStillEnds) {
  hang_ = true;
  Answer(200, R"({"code":"100","result":{"force_update":"1","last_client_version":"9.9.99"}})");
  manager_->Init();
  const auto end = std::chrono::steady_clock::now() + 4s;
  while (manager_->State() == EPeltoState::Checking && std::chrono::steady_clock::now() < end) {
    // Update is called but the queue is left alone, so only the manager's own time limit can end
    // the check.
    manager_->Update();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(Finished());
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  release_.notify_all();
  const auto drainEnd = std::chrono::steady_clock::now() + 3s;
  while (eng::Web::InFlight() > 0 && std::chrono::steady_clock::now() < drainEnd) std::this_thread::sleep_for(2ms);
  // Hands over whatever the transfer left in the queue once nothing is in flight. The state must
  // not move, and the count of finish events must stay at one.
  eng::MainQueue::Drain();
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(panel_->IsShown());
}

TEST_F(PeltoUpdateTest, ARefusedConnectionGoesStraightIntoTheGame) {
  // Nothing listens on this port, so the transfer fails at the connection and not by timeout.
  SetUrl("http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + PeltoManager::kUpdatePath);
  manager_->Init();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Finished());
}

TEST_F(PeltoUpdateTest, NoNetworkSendsNothingAndStaysUnchecked) {
  eng::Web::SetReachabilityOverride(eng::NetReachability::NotReachable);
  manager_->Init();
  // No Settle call comes first: without a network, Init must finish before it returns. isInit
  // stays false, so a later Init can still run the check.
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(manager_->isInit);
  EXPECT_EQ(eng::Web::InFlight(), 0u);
  EXPECT_TRUE(eng::Log::Contains("当前设备无网络，直接进游戏"));
}

TEST_F(PeltoUpdateTest, ASecondInitAfterAStartedCheckDoesNothing) {
  Answer(200, R"({"code":"100","result":{"force_update":"-1"}})");
  manager_->Init();
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(manager_->isInit);
  manager_->Init();
  EXPECT_EQ(eng::Web::InFlight(), 0u);
  // A second run would have sent the finish event again and made this 2.
  EXPECT_EQ(gFinished, 1);
}

TEST_F(PeltoUpdateTest, WithoutAKeyNoRequestIsSent) {
  unsetenv(PeltoManager::kApiKeyEnvVar);
  manager_->Init();
  // Checked straight after Init, so a missing key ends the check within the call, with nothing to
  // wait for.
  EXPECT_TRUE(Finished());
  EXPECT_EQ(eng::Web::InFlight(), 0u);
}

TEST_F(PeltoUpdateTest, TheTriggerChecksOnlyOffTheBigStoresAndAlwaysLetsThePlayerIn) {
  struct Case {
    EChannelType channel;
    bool checks;
  } cases[] = {{EChannelType::GooglePlay, false}, {EChannelType::AppleStore, false}, {EChannelType::Pelto, true},
               {EChannelType::None, true}};
  Answer(200, R"({"code":"100","result":{"force_update":"-1"}})");
  auto* trigger = engine_.CreateRoot("Trigger")->AddComponent<PeltoManagerTrigger>();
  for (const auto& c : cases) {
    manager_->isInit = false;
    uiRoot_->SetActive(true);
    shell_->channelType = c.channel;
    trigger->Start();
    // Returns at once for the two store channels, where no check starts. isInit then tells the two
    // paths apart, while the overlay must be hidden on both.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(manager_->isInit, c.checks);
    EXPECT_FALSE(uiRoot_->ActiveSelf());
  }
}
