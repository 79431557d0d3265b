/*
 * Loads and shows reward videos through the shared SponsorAds object and runs the game's callback
 * when the SDK reports the reward. ShowRewardVideo keeps the callback in rewardCallBack, and
 * OnSdkEvent takes it out again on Event::Reward. Other events end as log lines, with text from
 * LineFor and a failure flag from IsFailure.
 */
#include "sdk/TopOnRewardVideo.hpp"

#include <array>

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "sdk/FrameLoop.hpp"

namespace {

using sponsor::Event;

using Row = sdk::EventRow;

// After the rows both placements share (AdEventLines.hpp). onReward is not here: it pays
// (OnSdkEvent).
constexpr std::array kRows{
    Row{Event::VideoStart, {"onAdVideoStartEvent", "Developer onAdVideoStartEvent------->"}},
    Row{Event::VideoEnd, {"onAdVideoEndEvent", "Developer onAdVideoEndEvent------->"}},
    Row{Event::VideoClosed, {"onAdVideoClosedEvent", "Developer onAdVideoClosedEvent------->"}},
    Row{Event::AgainPlayStart, {"onRewardedVideoAdAgainPlayStart", "Developer onRewardedVideoAdAgainPlayStart------->"}},
    Row{Event::AgainPlayEnd, {"onRewardedVideoAdAgainPlayEnd", "Developer onRewardedVideoAdAgainPlayEnd------->"}},
    Row{Event::AgainPlayFail, {"onRewardedVideoAdAgainPlayFail", "Developer onRewardedVideoAdAgainPlayFail------code:"}},
    Row{Event::AgainPlayClicked,
        {"onRewardedVideoAdAgainPlayClicked", "Developer onRewardedVideoAdAgainPlayClicked------->"}},
    Row{Event::AgainReward, {"onAgainReward", "Developer onAgainReward------->"}},
};

bool IsFailure(Event e) {
  return sdk::IsLoadFailure(e) || e == Event::AgainPlayFail;
}

}  // namespace

TopOnRewardVideo::HandlerLine TopOnRewardVideo::LineFor(Event event) {
  return sdk::FindLine(kRows, event);
}

void TopOnRewardVideo::LoadRewardVideo() {
  sponsor::SponsorAds::Get().Load(sponsor::Format::RewardVideo, placementId, {});
  eng::Log::Info("LoadRewardVideo-----------------------");
}

// TopOnSDK asks this before it shows; ShowRewardVideo below does not check for itself.
bool TopOnRewardVideo::IsReady() {
  const bool ready = sponsor::SponsorAds::Get().HasReady(sponsor::Format::RewardVideo, placementId);
  eng::Log::InfoS("ShowRewardVideo isready : ", sdk::BoolText(ready));
  return ready;
}

void TopOnRewardVideo::ShowRewardVideo(RewardVideoCallBack callBack) {
  // Stored before Show, so the reward report finds the callback of this request. An unpaid
  // callback from an earlier show is replaced.
  rewardCallBack = std::move(callBack);
  sponsor::SponsorAds::Get().Show(sponsor::Format::RewardVideo, placementId);
  eng::Log::Info("ShowRewardVideo");
}

void TopOnRewardVideo::OnSdkEvent(Event event, const sponsor::AdInfo& info) {
  // Only Reward pays: AgainReward has a row in kRows and is just logged. VideoClosed leaves the
  // callback in place, so a reward reported after the close still pays.
  if (event == Event::Reward) {
    eng::Log::InfoS("Developer onReward------->", info.details);
    // One show pays once: the callback is taken, so a repeated reward report for the same show
    // (or one arriving after the next show was refused) grants nothing more.
    RewardVideoCallBack pay = std::move(rewardCallBack);
    // A moved-from callback need not be empty, so it is cleared by hand. This happens before
    // pay(), because clearing afterwards would wipe the callback of a show that pay() itself
    // started.
    rewardCallBack = nullptr;
    if (pay) pay();
    return;
  }
  sdk::LogEventLine(LineFor(event), IsFailure(event), info);
}

void TopOnRewardVideo::Bind(eng::TypeBuilder<TopOnRewardVideo>& b) {
  b.Field("placementId", &sdk::Placement::placementId)
      .Field("scenarioId", &sdk::Placement::scenarioId)
      .Op("LoadRewardVideo", &TopOnRewardVideo::LoadRewardVideo);
}
