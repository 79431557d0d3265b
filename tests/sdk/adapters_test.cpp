// The mediation-SDK adapter: each SDK event mapped to its handler's debug line, one payment per
// show, and a show with nothing ready turning into one load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sdk_fixture.hpp"

namespace {

using sdktest::SdkTest;
using sponsor::Event;

// One table row: an SDK event, the handler it belongs to, and the fixed start of that handler's
// log line, before any id, details or error is appended.
struct Expected {
  Event event;
  const char* handler;
  const char* line;
};

// LineFor is called without an adapter object, so this needs no fixture. The tables split the
// events into those both adapters handle and those only one does, and each one-sided row is also
// checked to be unhandled by the other. The tables are written by hand: a new event is covered
// only once it has a row here.
TEST(TopOnEvents, EachEventHasItsHandlerLine) {
  const Expected both[] = {
      {Event::Loaded, "onAdLoad", "Developer callback onAdLoad :"},
      {Event::LoadFailed, "onAdLoadFail", "Developer callback onAdLoadFail : : "},
      {Event::Clicked, "onAdClick", "Developer callback onAdClick :"},
      {Event::SourceAttempt, "startLoadingADSource", "Developer startLoadingADSource------->"},
      {Event::SourceFilled, "finishLoadingADSource", "Developer finishLoadingADSource------->"},
      {Event::SourceFailed, "failToLoadADSource", "Developer failToLoadADSource------erg.errorCode:"},
      {Event::BiddingAttempt, "startBiddingADSource", "Developer startBiddingADSource------->"},
      {Event::BiddingFilled, "finishBiddingADSource", "Developer finishBiddingADSource------->"},
      {Event::BiddingFailed, "failBiddingADSource", "Developer failBiddingADSource------erg.errorCode:"},
  };
  const Expected rewardOnly[] = {
      {Event::VideoStart, "onAdVideoStartEvent", "Developer onAdVideoStartEvent------->"},
      {Event::VideoEnd, "onAdVideoEndEvent", "Developer onAdVideoEndEvent------->"},
      {Event::VideoClosed, "onAdVideoClosedEvent", "Developer onAdVideoClosedEvent------->"},
      {Event::AgainPlayStart, "onRewardedVideoAdAgainPlayStart", "Developer onRewardedVideoAdAgainPlayStart------->"},
      {Event::AgainPlayEnd, "onRewardedVideoAdAgainPlayEnd", "Developer onRewardedVideoAdAgainPlayEnd------->"},
      {Event::AgainPlayFail, "onRewardedVideoAdAgainPlayFail", "Developer onRewardedVideoAdAgainPlayFail------code:"},
      {Event::AgainPlayClicked, "onRewardedVideoAdAgainPlayClicked",
       "Developer onRewardedVideoAdAgainPlayClicked------->"},
      {Event::AgainReward, "onAgainReward", "Developer onAgainReward------->"},
  };
  const Expected interOnly[] = {
      {Event::Shown, "onShow", "Developer callback onShow :"},
      {Event::ShowFailed, "onAdShowFail", "Developer callback show fail :"},
      {Event::Closed, "onAdClose", "Developer callback onAdClose :"},
      {Event::InterVideoStart, "startVideoPlayback", "Developer startVideoPlayback------->"},
      {Event::InterVideoEnd, "endVideoPlayback", "Developer endVideoPlayback------->"},
      {Event::InterVideoFailed, "failVideoPlayback", "Developer failVideoPlayback------->"},
  };
  // The lookup is passed in so that both adapters share one check. An empty line is how LineFor
  // says an event is not handled, and the handler name is then not looked at.
  auto check = [](auto lineFor, const Expected& e, bool handled) {
    auto h = lineFor(e.event);
    if (!handled) {
      EXPECT_TRUE(h.line.empty()) << e.handler;
      return;
    }
    EXPECT_EQ(h.handler, e.handler);
    EXPECT_EQ(h.line, e.line) << e.handler;
  };
  for (const Expected& e : both) {
    check(TopOnRewardVideo::LineFor, e, true);
    check(TopOnInter::LineFor, e, true);
  }
  for (const Expected& e : rewardOnly) {
    check(TopOnRewardVideo::LineFor, e, true);
    check(TopOnInter::LineFor, e, false);
  }
  for (const Expected& e : interOnly) {
    check(TopOnRewardVideo::LineFor, e, false);
    check(TopOnInter::LineFor, e, true);
  }
  // Reward has no row in the tables because its handler also has to run the payment callback,
  // while AgainReward is an ordinary logged event.
  EXPECT_TRUE(TopOnRewardVideo::LineFor(Event::Reward).line.empty()) << "the reward pays, it has no plain line";
}

// What follows the fixed text depends on the handler: the load line takes the placement id, the
// video line the whole details string, and a failure the error code, a space and the message,
// giving 4001 no fill.
TEST_F(SdkTest, HandlersWriteTheirLineWithDetailsOrTheFailure) {
  sponsor::AdInfo info;
  info.placementId = "p1";
  info.details = "placement=p1 network=house";
  rewardVideo->OnSdkEvent(Event::Loaded, info);
  rewardVideo->OnSdkEvent(Event::VideoStart, info);
  info.errorCode = 4001;
  info.errorMessage = "no fill";
  inter->OnSdkEvent(Event::LoadFailed, info);
  EXPECT_EQ(LinesWith("Developer callback onAdLoad :p1"), 1);
  EXPECT_EQ(LinesWith("Developer onAdVideoStartEvent------->placement=p1 network=house"), 1);
  EXPECT_EQ(LinesWith("Developer callback onAdLoadFail : : 4001 no fill"), 1);
}

// Logging and paying are separate: each report writes its line, but only the first Reward runs the
// callback. Two Reward reports and one AgainReward give three lines and one payment. The callback
// is set directly, so no load or show is needed.
TEST_F(SdkTest, OneShowPaysOnceWhateverRewardReportsFollow) {
  int paid = 0;
  rewardVideo->rewardCallBack = [&paid] { ++paid; };
  rewardVideo->OnSdkEvent(Event::Reward, {});
  rewardVideo->OnSdkEvent(Event::Reward, {});
  rewardVideo->OnSdkEvent(Event::AgainReward, {});
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(LinesWith("Developer onReward------->"), 2);
  EXPECT_EQ(LinesWith("Developer onAgainReward------->"), 1);
}

TEST_F(SdkTest, ShowWithNothingReadyStartsOneLoadAndDropsTheCallback) {
  Start(false, true, false);
  // Set before the first press so that the load it starts is still running at the second one; the
  // 3 seconds waited later outlast the delay of 2.
  service->SetLoadDelay(2);
  eng::Log::ClearRecent();
  int paid = 0;
  // The refused show discards its callback instead of keeping it for when the load completes. If
  // the two refused callbacks had been kept, paid would be above 0 after the load, or above 1
  // after the last show.
  EXPECT_FALSE(topOnSDK->ShowRewardVideo([&paid] { ++paid; }));
  EXPECT_EQ(LinesWith("ShowRewardVideo isready : False"), 1);
  EXPECT_EQ(LinesWith("LoadRewardVideo-----------------------"), 1);
  EXPECT_FALSE(topOnSDK->ShowRewardVideo([&paid] { ++paid; })) << "still loading";
  Seconds(3);
  EXPECT_EQ(LinesWith("Developer startLoadingADSource------->"), 1) << "the second press started no second load";
  EXPECT_EQ(LinesWith("Developer callback onAdLoad :"), 1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(topOnSDK->ShowRewardVideo([&paid] { ++paid; }));
  // Long enough for the clip to play through and report its reward.
  Seconds(6);
  EXPECT_EQ(paid, 1);
}

// A load asked for while a clip is already waiting starts nothing: the fill it has is kept, even
// where a new load would come back empty.
TEST_F(SdkTest, AReadyClipIsNotLoadedAgainAndKeepsItsFill) {
  Start(false, true, false);
  service->SetLoadDelay(0.5);
  rewardVideo->LoadRewardVideo();
  Seconds(1);
  ASSERT_TRUE(rewardVideo->IsReady());
  // Set only after the first clip is ready. From here a new load would find no fill, so a needless
  // one would show up as a start line, a failure line or a lost clip.
  service->SetFillRate(0);
  eng::Log::ClearRecent();
  rewardVideo->LoadRewardVideo();
  // Asks through the outer SDK object as well as the adapter, since both routes must leave a
  // waiting clip alone. The second that follows exceeds the 0.5 s load delay, so a load started by
  // either would have reported by then.
  topOnSDK->LoadRewardVideo();
  Seconds(1);
  EXPECT_EQ(LinesWith("Developer startLoadingADSource------->"), 0);
  EXPECT_EQ(LinesWith("onAdLoadFail"), 0);
  EXPECT_TRUE(rewardVideo->IsReady());
}

// The reward of a watched clip is reported before the clip's close, so the screen that closes
// with the clip already holds what was paid.
TEST_F(SdkTest, AWatchedClipPaysBeforeItReportsClosed) {
  Start(false, true, false);
  service->SetLoadDelay(0.2);
  service->SetClipLength(0.5);
  rewardVideo->LoadRewardVideo();
  Seconds(1);
  std::vector<std::string> order;
  // The same entry is recorded whether this callback or the one handed to the show is run. The
  // expected list holds a single reward, so running both would fail the test too.
  rewardVideo->rewardCallBack = [&order] { order.push_back("reward"); };
  // The close is seen only through its log line. The sink holds a reference to the local list, so
  // it has to be removed before the test returns; a fatal assertion between here and the reset
  // would leave it pointing at a dead list.
  eng::Log::SetSink([&order](eng::LogLevel, const std::string& line) {
    if (line.find("onAdVideoClosedEvent") != std::string::npos) order.push_back("closed");
  });
  rewardVideo->ShowRewardVideo([&order] { order.push_back("reward"); });
  Seconds(2);
  eng::Log::SetSink(nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(SdkTest, InterstitialShowAsksTheSdkEvenWhenNothingIsReady) {
  Start(false, true, false);
  // Unlike the reward clip, the interstitial does not turn the show down itself. The request
  // reaches the SDK, which counts it and answers with a failure event, and the frames that follow
  // give that event time to arrive. It starts no load either, so the test asks for one.
  inter->ShowInter();
  Frames(2);
  EXPECT_EQ(sponsor::SponsorAds::Get().ShowRequests(sponsor::Format::Interstitial), 1);
  EXPECT_EQ(LinesWith("Developer callback show fail :4002 no ad ready"), 1);
  inter->LoadInter();
  Seconds(1.5);
  EXPECT_TRUE(inter->IsReady());
  EXPECT_EQ(LinesWith("ad house_inter isReady True"), 1);
}

// An id left empty in the settings must not overwrite the one built into the adapter. A filled one
// replaces it when InitRewardVideo runs, which is why the id is set before that call.
TEST_F(SdkTest, StartHandsThePlacementIdsFromTheSettingsOrKeepsTheBuiltInOnes) {
  Start(false, true, false);
  EXPECT_EQ(rewardVideo->placementId, "house_reward") << "the shipped settings leave the ids empty";
  EXPECT_EQ(inter->scenarioId, "Default");
  topOnSDK->rewardVideoId = "rv-7";
  topOnSDK->InitRewardVideo();
  EXPECT_EQ(rewardVideo->placementId, "rv-7");
}

}  // namespace
