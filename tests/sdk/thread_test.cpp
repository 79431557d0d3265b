// The house SDK reports from its own thread; the game's callback must still run on the main
// thread, through the main-thread queue, and never against an adapter that has gone.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/services/MainQueue.hpp"
#include "sdk/FrameLoop.hpp"
#include "support/sdk_fixture.hpp"

namespace {

using sdktest::SdkTest;

TEST_F(SdkTest, RewardsReportedFromTheSdkThreadRunOnTheMainThread) {
  Start(false, true, false);
  service->SetLoadDelay(0.1f);
  service->SetClipLength(0.2f);
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> offMainReports{0};
  const int probe = sponsor::SponsorAds::Get().Subscribe(
      sponsor::Format::RewardVideo, [&](sponsor::Event, const sponsor::AdInfo&) {
        if (std::this_thread::get_id() != mainThread) ++offMainReports;
      });
  int paid = 0, offMainPays = 0;
  constexpr int kShows = 30;
  for (int i = 0; i < kShows; ++i) {
    manager->LoadRewardVideo();
    Seconds(0.2);
    manager->ShowRewardVideo(
        [&] {
          ++paid;
          if (std::this_thread::get_id() != mainThread) ++offMainPays;
        },
        true);
    // The clip's end is reported on the SDK thread while the clock advances; the payment waits
    // in the queue for the next frame.
    sponsor::SponsorAds::Get().AdvanceClock(eng::Time::Now() + 0.25);
    EXPECT_EQ(paid, i) << "paid before the frame loop drained the queue";
    EXPECT_GT(eng::MainQueue::Pending(), 0u);
    Seconds(0.5);
    EXPECT_EQ(paid, i + 1);
  }
  sponsor::SponsorAds::Get().Unsubscribe(probe);
  EXPECT_EQ(paid, kShows);
  EXPECT_EQ(offMainPays, 0);
  EXPECT_GT(offMainReports.load(), kShows) << "the SDK does report from its own thread";
}

TEST_F(SdkTest, AReportForAnAdapterThatHasGoneIsDropped) {
  Start(false, true, false);
  service->SetLoadDelay(0.1f);
  service->SetClipLength(0.3f);
  manager->LoadRewardVideo();
  Seconds(0.3);
  int paid = 0;
  manager->ShowRewardVideo([&paid] { ++paid; }, true);
  rewardVideo->node()->Destroy();
  Frames(1);    // gone, and no longer listening
  Seconds(1);   // the clip ends on the SDK thread with nobody to hear it
  EXPECT_EQ(paid, 0);

  // Work already queued for an adapter that has gone since is dropped on the main thread.
  eng::Handle<TopOnInter> gone(inter);
  inter->node()->Destroy();
  Frames(1);
  bool ran = false;
  sdk::PostToFrameLoop(gone, [&ran](TopOnInter&) { ran = true; });
  Frames(1);
  EXPECT_FALSE(ran);

  // The SDK goes on serving other placements.
  sponsor::SponsorAds::Get().Load(sponsor::Format::RewardVideo, "other", {});
  Seconds(0.3);
  EXPECT_TRUE(sponsor::SponsorAds::Get().HasReady(sponsor::Format::RewardVideo, "other"));
}

}  // namespace
