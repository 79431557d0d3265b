// Gift codes: the signature, the two reply parsers, the panel's length rule, and redemptions
// against a local gift-code service (accepted, refused, broken replies, a timeout, and a reply
// that arrives after a newer request replaced the first).
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/MainQueue.hpp"
#include "engine/services/Prefs.hpp"
#include "shell/GCErrorData.hpp"
#include "shell/GCResponseData.hpp"
#include "shell/GiftCodeManager.hpp"
#include "shell/GiftCodeUI.hpp"
#include "support/local_server.hpp"
#include "support/ui_fixture.hpp"
#include "ui/UIManager.hpp"

using namespace std::chrono_literals;

namespace {

TEST(GiftCodeSign, MatchesHandComputedVectors) {
  // sha1 of the decimal time stamp, the nonce and the client id run together.
  struct Case {
    int64_t ts;
    const char* nonce;
    const char* client;
    const char* sign;
  } cases[] = {
      {1700000000, "n0nc3", "tapclient01", "6546e62c309bb8a8f781e1b26938058d27743957"},
      {0, "", "", "b6589fc6ab0dc82cf12099d1c2d40ab994e8410c"},
      {1735084800, "ABCDE", "cid", "e44d384f62e25485a8976ef060d6c42f12c7d69b"},
  };
  for (const auto& c : cases) EXPECT_EQ(GiftCodeManager::Sign(c.ts, c.nonce, c.client), c.sign) << c.ts;
  // It covers the time stamp, so it changes every second.
  EXPECT_NE(GiftCodeManager::Sign(1735084801, "ABCDE", "cid"), GiftCodeManager::Sign(1735084800, "ABCDE", "cid"));
}

TEST(GiftCodeReplies, SuccessReplyIsReadStrictly) {
  struct Case {
    const char* body;
    bool ok;
    const char* name;
    int number;
  } cases[] = {
      {R"({"activity_id":"a1","nonce_str":"x","timestamp":1700000000,"content":{"name":"Gold","number":50},
          "content_obj":[{"name":"Gold","number":50}],"sign":"s","c_sign":"c","error":0,"success":true})",
       true, "Gold", 50},
      {R"({"content":{"name":"Hint","number":1}})", true, "Hint", 1},  // left-out keys keep defaults
      {R"({"content":{"name":"Hint","number":1},"extra":[1,2]})", true, "Hint", 1},
      {R"({"content":null})", true, "", 0},
      {"", false, "", 0},
      {"<html>502</html>", false, "", 0},
      {"[1,2]", false, "", 0},
      {R"("text")", false, "", 0},
      {R"({"content":"Gold"})", false, "", 0},
      {R"({"content":{"name":5}})", false, "", 0},
      {R"({"content":{"number":"50"}})", false, "", 0},
      {R"({"content":{"number":1.5}})", false, "", 0},
      {R"({"content":{"number":99999999999}})", false, "", 0},
      {R"({"content_obj":{"name":"x"}})", false, "", 0},
      {R"({"content_obj":[1]})", false, "", 0},
      {R"({"success":"true"})", false, "", 0},
      {R"({"timestamp":-1e400})", false, "", 0},
      {R"({"content":{"name":"Gold","number":50})", false, "", 0},  // cut short
  };
  for (const auto& c : cases) {
    std::string error;
    const auto data = GCResponseData::Parse(c.body, error);
    ASSERT_EQ(data.has_value(), c.ok) << c.body << " -> " << error;
    if (data) {
      EXPECT_EQ(data->content.name, c.name);
      EXPECT_EQ(data->content.number, c.number);
    } else {
      EXPECT_FALSE(error.empty()) << c.body;
    }
  }
}

TEST(GiftCodeReplies, ErrorReplyIsReadStrictly) {
  std::string error;
  auto full = GCErrorData::Parse(
      R"({"error":"code_used","message":"This code has been used","info":{"dev_message":"d","hint":"h"}})", error);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->error, "code_used");
  EXPECT_EQ(full->message, "This code has been used");
  EXPECT_EQ(full->info.dev_message, "d");
  EXPECT_EQ(full->info.hint, "h");
  for (const char* bad : {"", "oops", "null", "[]", R"({"message":7})", R"({"error":404})", R"({"info":"x"})",
                          R"({"info":{"hint":[]}})"}) {
    EXPECT_FALSE(GCErrorData::Parse(bad, error)) << bad;
  }
}

TEST(GiftCodeUIRules, TrimsAndCountsCharacters) {
  struct Case {
    const char* typed;
    const char* trimmed;
    bool ok;
  } cases[] = {
      {"  ABCDEFGHIJ  ", "ABCDEFGHIJ", true},       // 10 letters with spaces around
      {"ABCDEFGHI", "ABCDEFGHI", false},            // 9
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", true},  // 15
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", false},
      {"\t\n ", "", false},
      {"兑换码兑换码兑换码兑换", "兑换码兑换码兑换码兑换", true},  // 10 characters, 30 bytes
      {"AB CD EF GH", "AB CD EF GH", true},
  };
  for (const auto& c : cases) {
    const std::string t = GiftCodeUI::Trim(c.typed);
    EXPECT_EQ(t, c.trimmed);
    EXPECT_EQ(GiftCodeUI::IsCodeLengthOk(t), c.ok) << c.typed;
  }
}

// A local gift-code service. "/submit" answers by the code sent; a code "HOLD..." is held until
// released (the worker posts one request at a time, so later ones wait behind it).
class GiftCodeServiceTest : public ui_test::UiPanelTest {
 protected:
  static constexpr const char* kNonce = "Zq9Xk";
  static constexpr int64_t kNow = 1735084800;

  GiftCodeServiceTest() {
    setenv("SHEEPISH_TAP_CLIENT_ID", "cid", 1);  // read again for every request
    eng::Web::Start();
    eng::Log::ClearRecent();
    server.http.Post("/submit", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string code = req.get_param_value("gift_code");
      {
        std::unique_lock lock(mutex);
        seen.push_back(req.params);
        bodies.push_back(req.body);
        arrived.notify_all();
        if (code.rfind("HOLD", 0) == 0) released.wait_for(lock, 3s, [this] { return release; });
      }
      if (code.rfind("USED", 0) == 0) {
        res.status = 403;
        res.set_content(R"({"error":"used","message":"This code has been used","info":{"dev_message":"","hint":""}})",
                        "application/json");
      } else if (code.rfind("BOOM", 0) == 0) {
        res.status = 500;
        res.set_content("<html>Internal Server Error</html>", "text/html");
      } else if (code.rfind("LONG", 0) == 0) {
        // A refusal whose message would take seconds to lay out: 20,000 two-byte letters.
        std::string message;
        for (int i = 0; i < 20000; ++i) message += "\xc3\xa9";
        res.status = 403;
        res.set_content(R"({"error":"used","message":")" + message + R"(","info":{}})", "application/json");
      } else if (code.rfind("HUGE", 0) == 0) {
        res.status = 403;
        res.set_content(R"({"error":"used","message":")" + std::string(200000, 'm') + R"(","info":{}})",
                        "application/json");
      } else if (code.rfind("JUNK", 0) == 0) {
        res.set_content("{\"content\": {\"name\": ", "application/json");
      } else {
        res.set_content(R"({"content":{"name":")" + code + R"(","number":3},"success":false,"error":1})",
                        "application/json");
      }
    });
    EXPECT_TRUE(server.Start());

    // The panels the redemption drives: the loading panel and fly tips on the root canvas.
    auto* ui = canvasNode->AddComponent<UIManager>();
    ui->rootCanvas = canvas;
    ui->canvasScaler = scaler;
    eng::Node* loading = Element(canvasNode, "Loading");
    eng::Node* loadingRoot = Element(loading, "Root");
    loadingRoot->SetActive(false);
    ui->loadingPanel = loading->AddComponent<LoadingPanel>();
    ui->loadingPanel->rootRect = loadingRoot->GetComponent<eng::RectTransform>();
    ui->loadingPanel->loadingTip = Element(loadingRoot, "Tip")->AddComponent<eng::UIText>();

    Localization::Instance()->SetLanguage(SystemLanguage::English);  // whatever a test before chose
    GiftCodeManager::clock = [] { return kNow; };
    manager = engine.CreateRoot("GiftCode")->AddComponent<GiftCodeManager>();
    Frames(1);
    manager->nonceStr = kNonce;
    eng::Log::AddSecret(kNonce);
    manager->clientId = "cid";
    manager->giftUrl = server.Url("/submit");
    manager->timeoutSeconds = 2.0;
    eng::Prefs::SetString(UConst::Key_UTID, "1735084800000417");
  }
  ~GiftCodeServiceTest() override {
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    testsupport::RestartWeb();
    server.Stop();
    GiftCodeManager::clock = nullptr;
    unsetenv("SHEEPISH_TAP_CLIENT_ID");
    // Whatever a test wrote, the account's nonce, the device id and the codes never reached the
    // log, and no line carried a whole reply.
    for (const auto& line : eng::Log::Recent()) {
      EXPECT_EQ(line.find(kNonce), std::string::npos) << line;
      EXPECT_EQ(line.find("1735084800000417"), std::string::npos) << line;
      EXPECT_EQ(line.find("CODE01"), std::string::npos) << line;
      EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
    }
  }

  GiftCodeCallBack Note(const std::string& who) {
    return [this, who](const GCResponseData& d) { granted.push_back(who + ":" + d.content.name); };
  }
  // Runs frames (and so the main queue) until `done` or two and a half seconds pass.
  template <typename F>
  bool FramesUntil(F done) {
    const auto end = std::chrono::steady_clock::now() + 2500ms;
    while (!done() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(2ms);
    }
    return done();
  }
  bool WaitArrivals(size_t n) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, 2s, [&] { return seen.size() >= n; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
  }
  // The text of the fly tip on screen, or empty.
  std::string FlyTip() {
    for (size_t i = 0; i < canvasNode->ChildCount(); ++i) {
      eng::Node* n = canvasNode->Child(i);
      if (n->Name() != "MessageTip") continue;
      eng::Node* root = n->Find("Root");
      if (root && root->ActiveSelf()) return root->Find("Text")->GetComponent<eng::UIText>()->text;
    }
    return {};
  }
  bool Loading() { return canvasNode->Find("Loading/Root")->ActiveSelf(); }

  testsupport::LocalServer server;
  std::mutex mutex;
  std::condition_variable arrived, released;
  bool release = false;
  std::vector<httplib::Params> seen;
  std::vector<std::string> bodies;
  GiftCodeManager* manager = nullptr;
  std::vector<std::string> granted;
};

TEST_F(GiftCodeServiceTest, AcceptedCodeRunsTheCallbackOnceWithTheRecord) {
  manager->UseGiftCode("GIFTCODE01", Note("caller"));
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(FramesUntil([&] { return !granted.empty(); }));
  Frames(3);
  // A 200 counts as redeemed whatever "success" and "error" say.
  EXPECT_EQ(granted, (std::vector<std::string>{"caller:GIFTCODE01"}));
  EXPECT_FALSE(Loading());
  EXPECT_EQ(FlyTip(), "");
  std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), 1u);
  // The form, in the service's field order, with the signature of the pinned clock.
  // (Compared without printing: a failure must not write the nonce either.)
  EXPECT_TRUE(bodies[0] == "client_id=cid&gift_code=GIFTCODE01&character_id=1735084800000417&nonce_str=" +
                               std::string(kNonce) + "&timestamp=1735084800&sign=" +
                               GiftCodeManager::Sign(kNow, kNonce, "cid"));
}

TEST_F(GiftCodeServiceTest, TypedCodeCannotChangeTheRequest) {
  const std::string hostile = "AB&sign=0&client_id=evil%26+=";
  manager->UseGiftCode(hostile, Note("caller"));
  ASSERT_TRUE(FramesUntil([&] { return !granted.empty(); }));
  std::lock_guard lock(mutex);
  const auto& p = seen.at(0);
  EXPECT_EQ(p.count("sign"), 1u);
  EXPECT_EQ(p.count("client_id"), 1u);
  EXPECT_EQ(p.find("gift_code")->second, hostile);
  EXPECT_EQ(p.find("client_id")->second, "cid");
  EXPECT_EQ(p.find("sign")->second, GiftCodeManager::Sign(kNow, kNonce, "cid"));
}

TEST_F(GiftCodeServiceTest, RefusalsAndBrokenRepliesGrantNothing) {
  struct Case {
    const char* code;
    const char* tip;  // the fly tip shown, "" for none
  } cases[] = {
      {"USEDCODE01", "This code has been used"},  // the service's own message
      {"BOOMCODE01", ""},                         // a 500 with an HTML page
      {"JUNKCODE01", ""},                         // a 200 that is not a record
      {"HUGECODE01", ""},                         // a refusal past the reply's bound
  };
  for (const auto& c : cases) {
    manager->UseGiftCode(c.code, Note(c.code));
    ASSERT_TRUE(FramesUntil([&] { return !Loading(); })) << c.code;
    Frames(2);
    EXPECT_FALSE(Loading()) << c.code;
    EXPECT_EQ(FlyTip(), c.tip) << c.code;
    RunFor(3);  // the tip goes
  }
  EXPECT_TRUE(granted.empty());
}

TEST_F(GiftCodeServiceTest, ALongRefusalIsCutBeforeItIsShown) {
  manager->UseGiftCode("LONGCODE01", Note("caller"));
  ASSERT_TRUE(FramesUntil([&] { return !Loading(); }));
  Frames(2);
  std::string expected;
  for (size_t i = 0; i < GiftCodeManager::kTipChars; ++i) expected += "\xc3\xa9";
  EXPECT_EQ(FlyTip(), expected + "\u2026");
  EXPECT_TRUE(granted.empty());
}

TEST_F(GiftCodeServiceTest, ServiceThatNeverAnswersTimesOut) {
  manager->timeoutSeconds = 0.3;
  manager->UseGiftCode("HOLDCODE01", Note("caller"));
  ASSERT_TRUE(WaitArrivals(1));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(FramesUntil([&] { return !Loading(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  Frames(2);
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(FlyTip(), "");
}

TEST_F(GiftCodeServiceTest, EarlierReplyRunsTheNewerCallback) {
  manager->UseGiftCode("HOLDFIRST1", Note("first"));
  ASSERT_TRUE(WaitArrivals(1));
  manager->UseGiftCode("SECONDCODE", Note("second"));
  EXPECT_EQ(manager->giftCode, "SECONDCODE");
  Release();
  ASSERT_TRUE(FramesUntil([&] { return granted.size() >= 2; }));
  // Each reply grants what it names, through the callback of the newest request; the two
  // transfers may finish in either order.
  std::sort(granted.begin(), granted.end());
  EXPECT_EQ(granted, (std::vector<std::string>{"second:HOLDFIRST1", "second:SECONDCODE"}));
}

TEST_F(GiftCodeServiceTest, ShortCodeIsRefusedWithoutARequest) {
  eng::Node* panelNode = Element(canvasNode, "GiftPanel");
  eng::Node* root = Element(panelNode, "Root");
  auto* panel = panelNode->AddComponent<GiftCodeUI>();
  panel->rootRect = root->GetComponent<eng::RectTransform>();
  eng::Node* field = Touchable(root, "Input");
  panel->inputField = field->AddComponent<eng::InputField>();
  panel->inputField->textComponent = Element(field, "Text")->AddComponent<eng::UIText>();
  Frames(1);
  panel->Show(Note("panel"));
  panel->inputField->SetText("  SHORT9CH  ");
  panel->OnOkClick();
  Frames(2);
  EXPECT_EQ(panel->inputField->Text(), "");
  EXPECT_EQ(FlyTip(), "Please enter a valid code.");
  panel->inputField->SetText("  TENLETTERS  ");
  panel->OnOkClick();
  ASSERT_TRUE(FramesUntil([&] { return !granted.empty(); }));
  EXPECT_EQ(granted, (std::vector<std::string>{"panel:TENLETTERS"}));
  EXPECT_TRUE(panel->IsShow());
  std::lock_guard lock(mutex);
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
