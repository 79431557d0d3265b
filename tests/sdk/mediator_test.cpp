// The mediator: which network gets the requests, and the thanks-letter cadence over real paid
// videos of the house SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sdk_fixture.hpp"

namespace {

using Network = SDKManagerV2::Network;
using sdktest::SdkTest;

// The table covers all eight combinations of the three flags, so the priority Admob, then TopOn,
// then TapAdn is fixed completely. For example, with Admob off and the other two on the answer is
// TopOn, and TapAdn is chosen only when it alone is enabled.
TEST(SdkPrecedence, FirstEnabledOfAdmobTopOnTapAdn) {
  struct Case {
    bool admob, topOn, tapAdn;
    Network want;
  } cases[] = {
      {false, false, false, Network::None},  {false, false, true, Network::TapAdn},
      {false, true, false, Network::TopOn},  {false, true, true, Network::TopOn},
      {true, false, false, Network::Admob},  {true, false, true, Network::Admob},
      {true, true, false, Network::Admob},   {true, true, true, Network::Admob},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SDKManagerV2::ChooseNetwork(c.admob, c.topOn, c.tapAdn), c.want)
        << c.admob << c.topOn << c.tapAdn;
}

TEST_F(SdkTest, StartActivatesOnlyEnabledAdaptersInOrder) {
  Start(false, true, false);
  EXPECT_TRUE(topOnSDK->node()->ActiveSelf());
  EXPECT_FALSE(admobSDK->node()->ActiveSelf());
  EXPECT_FALSE(tapAdnSDK->node()->ActiveSelf());
  EXPECT_EQ(LinesWith("初始化 sdk manager v2"), 1);
  EXPECT_EQ(LinesWith("TopOnSDK   Instance = this;"), 1);
  // A second init on a manager that is already running must leave the count of start lines at one.
  manager->InitSDKManager();
  EXPECT_EQ(LinesWith("Developer init sdk"), 1) << "started once";
  Frames(2);
  // The shipped settings carry no app id or key: the house SDK says it serves house clips.
  EXPECT_EQ(LinesWith("Developer callback SDK initFail------------------------:no app id"), 1);
}

// Both networks are enabled here, so this checks that the precedence holds for real loads and
// shows and not only in ChooseNetwork. TopOn's load line and the house SDK's show counters must
// stay at zero, which rules out a fallback to the second network.
TEST_F(SdkTest, WithAdmobAndTopOnEveryRequestGoesToAdmobOnly) {
  Start(true, true, false);
  bool paid = false;
  manager->LoadRewardVideo();
  manager->LoadInterAd();
  Seconds(2);
  manager->ShowRewardVideo([&paid] { paid = true; }, true);
  manager->ShowInterAd();
  Seconds(8);
  EXPECT_EQ(LinesWith("Requesting Rewarded Ad."), 1);
  EXPECT_EQ(LinesWith("LoadRewardVideo-----------------------"), 0);
  EXPECT_EQ(sponsor::SponsorAds::Get().ShowRequests(sponsor::Format::RewardVideo), 0);
  EXPECT_EQ(sponsor::SponsorAds::Get().ShowRequests(sponsor::Format::Interstitial), 0);
  EXPECT_FALSE(paid) << "the Admob slot never pays";
  EXPECT_FALSE(manager->RewardRequestShown());
}

TEST_F(SdkTest, OnlyTapAdnStoresTheRewardAndShowsNoInterstitial) {
  Start(false, false, true);
  int paid = 0;
  manager->ShowRewardVideo([&paid] { ++paid; }, true);
  // An assertion that stops the test, because the stored callback is invoked by hand below and
  // must not be empty.
  ASSERT_TRUE(tapAdnSDK->rewardVideoCallBack);
  manager->ShowInterAd();
  EXPECT_EQ(LinesWith("isReady"), 0);
  EXPECT_EQ(sponsor::SponsorAds::Get().ShowRequests(sponsor::Format::Interstitial), 0);
  // What the adapter stores is more than the caller's lambda: running it pays the caller and also
  // raises curShowAdCount from 0 to 1.
  tapAdnSDK->rewardVideoCallBack();  // as a working network would on its reward report
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(manager->curShowAdCount, 1) << "counted after the caller's callback";
}

TEST_F(SdkTest, NoNetworkAnswersNothing) {
  Start(false, false, false);
  bool paid = false;
  manager->ShowRewardVideo([&paid] { paid = true; }, false);
  manager->LoadRewardVideo();
  manager->ShowInterAd();
  Seconds(8);
  EXPECT_FALSE(paid);
  EXPECT_FALSE(manager->RewardRequestShown());
  EXPECT_EQ(LinesWith("load inter ad"), 0);
}

// One request the way the hint screen makes it: a load beforehand, the request, and the letter
// taken when it shows. "V" a paid video, "L" a letter, "-" nothing.
class CadenceTest : public SdkTest {
 protected:
  // Plays one whole request and sums it up as a letter. A '?' means the callback ran an unexpected
  // number of times, so a double or missing payment spoils the expected string instead of passing
  // unnoticed.
  char Request(bool notUseThanks = false) {
    manager->LoadRewardVideo();
    // Longer than the one-second load delay chosen in SetUp, so a filled clip is ready before it
    // is asked for.
    Seconds(1.5);
    int paid = 0;
    int countDuringCallback = -1;
    manager->ShowRewardVideo(
        [&] {
          ++paid;
          countDuringCallback = manager->curShowAdCount;
        },
        notUseThanks);
    // The thanks panel is already up when ShowRewardVideo returns, and payment comes from its
    // reward button. A video pays later, so that path has to run the clock first.
    if (thanks->IsShow()) {
      thanks->OnGetRewardBtnClick();
      return paid == 1 ? 'L' : '?';
    }
    // Outlasts the three-second clip, leaving time for the reward to arrive through the frame
    // loop.
    Seconds(6);
    if (paid == 1) {
      EXPECT_EQ(manager->curShowAdCount, countDuringCallback + 1) << "counted after the callback";
    }
    return paid == 0 ? '-' : paid == 1 ? 'V' : '?';
  }
  std::string Requests(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += Request();
    return out;
  }
  void SetUp() override {
    service->SetLoadDelay(1);
    service->SetClipLength(3);
    manager->useThanks = true;
    Start(false, true, false);
  }
};

// Each paid video raises the count: 0 to 1, then 1 to 2. The third request finds 2, shows the
// letter and puts the count back to 0, so the pattern repeats.
TEST_F(CadenceTest, EveryThirdRequestIsTheLetter) { EXPECT_EQ(Requests(7), "VVLVVLV"); }

TEST_F(CadenceTest, CountZeroGivesTheLetterEveryTime) {
  manager->thankShowAdCount = 0;
  EXPECT_EQ(Requests(3), "LLL");
}

// Two videos make the letter due, yet a request with notUseThanks still plays a video and moves
// the count from 2 to 3. The next ordinary request gives the letter at 3, so the threshold must be
// compared as reached or passed, not as equal.
TEST_F(CadenceTest, NotUseThanksNeverShowsTheLetterNorResetsTheCount) {
  EXPECT_EQ(Requests(2), "VV");
  EXPECT_EQ(Request(true), 'V');
  EXPECT_EQ(manager->curShowAdCount, 3);
  EXPECT_EQ(Request(), 'L');
  EXPECT_EQ(manager->curShowAdCount, 0);
}

// The count stays at 1 through the unfilled request, so one more video comes before the letter.
// Had the failure counted, the last two requests would have begun with the letter.
TEST_F(CadenceTest, AnUnfilledVideoDoesNotCount) {
  EXPECT_EQ(Request(), 'V');
  service->SetFillRate(0);
  EXPECT_EQ(Request(), '-');
  EXPECT_FALSE(manager->RewardRequestShown());
  service->SetFillRate(1);
  EXPECT_EQ(Requests(2), "VL");
}

TEST_F(CadenceTest, ClosingTheLetterByItsCloseButtonPaysNothing) {
  EXPECT_EQ(Requests(2), "VV");
  int paid = 0;
  manager->ShowRewardVideo([&paid] { ++paid; }, false);
  ASSERT_TRUE(thanks->IsShow());
  thanks->Hide();  // the base panel's close button
  // Waits as long as a video would need, to show that no late payment follows the closed letter.
  Seconds(6);
  EXPECT_EQ(paid, 0);
  // The count is reset although nothing was paid, so a closed letter is not offered again on the
  // very next request.
  EXPECT_EQ(manager->curShowAdCount, 0);
}

}  // namespace
