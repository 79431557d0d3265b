#include "sdk/TopOnRewardVideo.hpp"

#include <array>

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "sdk/FrameLoop.hpp"

namespace {

using sponsor::Event;

struct Row {
  Event event;
  TopOnRewardVideo::HandlerLine line;
};

// onReward is not here: it pays (OnSdkEvent).
constexpr std::array kRows{
    Row{Event::Loaded, {"onAdLoad", "Developer callback onAdLoad :"}},
    Row{Event::LoadFailed, {"onAdLoadFail", "Developer callback onAdLoadFail : : "}},
    Row{Event::Clicked, {"onAdClick", "Developer callback onAdClick :"}},
    Row{Event::SourceAttempt, {"startLoadingADSource", "Developer startLoadingADSource------->"}},
    Row{Event::SourceFilled, {"finishLoadingADSource", "Developer finishLoadingADSource------->"}},
    Row{Event::SourceFailed, {"failToLoadADSource", "Developer failToLoadADSource------erg.errorCode:"}},
    Row{Event::BiddingAttempt, {"startBiddingADSource", "Developer startBiddingADSource------->"}},
    Row{Event::BiddingFilled, {"finishBiddingADSource", "Developer finishBiddingADSource------->"}},
    Row{Event::BiddingFailed, {"failBiddingADSource", "Developer failBiddingADSource------erg.errorCode:"}},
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
  return e == Event::LoadFailed || e == Event::SourceFailed || e == Event::BiddingFailed || e == Event::AgainPlayFail;
}

}  // namespace

TopOnRewardVideo::HandlerLine TopOnRewardVideo::LineFor(Event event) {
  for (const Row& r : kRows)
    if (r.event == event) return r.line;
  return {};
}

void TopOnRewardVideo::Init(const std::string& pId, const std::string& sId) {
  placementId = pId;
  scenarioId = sId;
}

void TopOnRewardVideo::LoadRewardVideo() {
  sponsor::SponsorAds::Get().Load(sponsor::Format::RewardVideo, placementId, {});
  eng::Log::Info("LoadRewardVideo-----------------------");
}

bool TopOnRewardVideo::IsReady() {
  const bool ready = sponsor::SponsorAds::Get().HasReady(sponsor::Format::RewardVideo, placementId);
  eng::Log::InfoS("ShowRewardVideo isready : ", sdk::BoolText(ready));
  return ready;
}

void TopOnRewardVideo::ShowRewardVideo(RewardVideoCallBack callBack) {
  rewardCallBack = std::move(callBack);
  sponsor::SponsorAds::Get().Show(sponsor::Format::RewardVideo, placementId);
  eng::Log::Info("ShowRewardVideo");
}

void TopOnRewardVideo::OnSdkEvent(Event event, const sponsor::AdInfo& info) {
  if (event == Event::Reward) {
    eng::Log::InfoS("Developer onReward------->", info.details);
    // One show pays once: the callback is taken, so a repeated reward report for the same show
    // (or one arriving after the next show was refused) grants nothing more.
    RewardVideoCallBack pay = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    if (pay) pay();
    return;
  }
  HandlerLine h = LineFor(event);
  if (h.line.empty()) return;
  if (IsFailure(event)) eng::Log::InfoS(h.line, info.errorCode, " ", info.errorMessage);
  else if (h.line.back() == ':') eng::Log::InfoS(h.line, info.placementId);
  else eng::Log::InfoS(h.line, info.details);
}

void TopOnRewardVideo::Start() {
  eng::Handle<TopOnRewardVideo> self(this);
  subscription_ = sponsor::SponsorAds::Get().Subscribe(
      sponsor::Format::RewardVideo, [self](Event event, const sponsor::AdInfo& info) {
        sdk::PostToFrameLoop(self, [event, info](TopOnRewardVideo& rv) { rv.OnSdkEvent(event, info); });
      });
}

void TopOnRewardVideo::OnDestroy() {
  if (subscription_) sponsor::SponsorAds::Get().Unsubscribe(subscription_);
  subscription_ = 0;
}

void TopOnRewardVideo::Bind(eng::TypeBuilder<TopOnRewardVideo>& b) {
  b.Field("placementId", &TopOnRewardVideo::placementId)
      .Field("scenarioId", &TopOnRewardVideo::scenarioId)
      .Op("LoadRewardVideo", &TopOnRewardVideo::LoadRewardVideo);
}
