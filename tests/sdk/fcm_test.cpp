// The anti-addiction adapters over the stand-in SDK: the verdicts and what each one does.
#include <gtest/gtest.h>

#include "engine/platform/Platform.hpp"
#include "engine/services/MainQueue.hpp"
#include "sdk/PeltoFcm.hpp"
#include "sdk/PeltoSDK.hpp"
#include "sdk/TapSDK.hpp"
#include "support/sdk_fixture.hpp"

namespace {

class FcmTest : public sdktest::SdkTest {
 protected:
  FcmTest() {
    fcm::FcmStandIn::ResetVerdict();
    eng::Node* p = manager->node()->CreateChild("Pelto");
    p->SetActive(false);
    pelto = p->AddComponent<PeltoSDK>();
    manager->peltoSDK = eng::Handle<PeltoSDK>(pelto);
    manager->Pelto = true;
  }
  ~FcmTest() override { fcm::FcmStandIn::ResetVerdict(); }
  PeltoSDK* pelto = nullptr;
};

TEST_F(FcmTest, PeltoVerdicts) {
  struct Case {
    const char* what;
    fcm::Verdict verdict;
    const char* userId;  // peltoUserId afterwards
    bool exits;
  } cases[] = {
      {"verified", {true, fcm::User{"u-17", "", 0, "secret-token"}, 0, ""}, "u-17", false},
      {"success without a record", {true, std::nullopt, 0, ""}, "", false},
      {"refused 2005", {false, std::nullopt, fcm::kRefused, "under age"}, "", true},
      {"refused 2003", {false, std::nullopt, fcm::kRefusedTime, "late"}, "", true},
      {"2004 is only written", {false, std::nullopt, fcm::kRefusedAge, "m"}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log and the user id both carry over between cases. Without clearing them, a refusal
    // could pass on the previous case's exit line, or an empty id could fail on "u-17".
    eng::Log::ClearRecent();
    pelto->peltoUserId.clear();
    fcm::FcmStandIn::SetVerdict(c.verdict);
    pelto->InitSDK(manager->SdkData());
    // InitSDK returns before the verdict is handled, so the id is still empty here even for the
    // verified case; the single frame below delivers it.
    EXPECT_EQ(pelto->peltoUserId, "") << "the verdict arrives on the frame loop";
    Frames(1);
    EXPECT_EQ(pelto->peltoUserId, c.userId);
    EXPECT_EQ(eng::Log::Contains("do exit game"), c.exits);
    if (!c.verdict.success) {
      EXPECT_TRUE(eng::Log::Contains("OnFailed------------------code-" + std::to_string(c.verdict.code)));
    }
    EXPECT_FALSE(eng::Log::Contains("secret-token")) << "the access token is never written";
  }
}

TEST_F(FcmTest, PeltoOffLeavesTheUserIdEmpty) {
  manager->Pelto = false;
  Start(false, false, false);
  // Two frames are more than a verdict needs to arrive, so an id that is still empty means none
  // was on its way.
  Frames(2);
  EXPECT_FALSE(pelto->node()->ActiveSelf());
  EXPECT_EQ(fcm::FcmStandIn::InitCount(), 0);
  EXPECT_TRUE(pelto->peltoUserId.empty());
}

TEST_F(FcmTest, OlderAdapterToastsYouthModeChanges) {
  PeltoFcm* older = manager->node()->CreateChild("PeltoFcm")->AddComponent<PeltoFcm>();
  fcm::FcmStandIn::SetVerdict({false, std::nullopt, fcm::kYouthModeOn, "on"});
  older->InitSDK("g1", "", "", 0);
  Frames(1);
  EXPECT_TRUE(eng::Log::Contains("code = 1002,msg = on"));
  // The assertion stops the test here when no toast is up, since the next line dereferences it.
  ASSERT_NE(eng::Platform::ActiveToast(), nullptr);
  EXPECT_EQ(eng::Platform::ActiveToast()->text, "青少年模式已开启");
}

TEST_F(FcmTest, TapStartGivesItsCompanionTheClientId) {
  eng::Node* t = manager->node()->CreateChild("Tap");
  t->SetActive(false);
  TapSDK* tap = t->AddComponent<TapSDK>();
  TapFcm* companion = t->AddComponent<TapFcm>();
  // Set to true beforehand so that the false expected below must come from the start itself. Pelto
  // is turned off for a similar reason: the fixture's constructor turned it on.
  companion->tapLogin = true;
  tap->tapFcm = eng::Handle<TapFcm>(companion);
  manager->tapSDK = eng::Handle<TapSDK>(tap);
  manager->Pelto = false;
  manager->TapTap = true;
  Start(false, false, false);
  EXPECT_TRUE(eng::Log::Contains("Init Tap --------------2"));
  EXPECT_FALSE(companion->tapLogin);
  EXPECT_EQ(companion->clientId, tap->clientId);
}

}  // namespace
