#include "sdk/TopOnInter.hpp"

#include <array>

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "sdk/FrameLoop.hpp"

namespace {

using sponsor::Event;

struct Row {
  Event event;
  TopOnInter::HandlerLine line;
};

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
    Row{Event::Shown, {"onShow", "Developer callback onShow :"}},
    Row{Event::ShowFailed, {"onAdShowFail", "Developer callback show fail :"}},
    Row{Event::Closed, {"onAdClose", "Developer callback onAdClose :"}},
    Row{Event::InterVideoStart, {"startVideoPlayback", "Developer startVideoPlayback------->"}},
    Row{Event::InterVideoEnd, {"endVideoPlayback", "Developer endVideoPlayback------->"}},
    Row{Event::InterVideoFailed, {"failVideoPlayback", "Developer failVideoPlayback------->"}},
};

bool IsFailure(Event e) {
  return e == Event::LoadFailed || e == Event::SourceFailed || e == Event::BiddingFailed || e == Event::ShowFailed ||
         e == Event::InterVideoFailed;
}

}  // namespace

TopOnInter::HandlerLine TopOnInter::LineFor(Event event) {
  for (const Row& r : kRows)
    if (r.event == event) return r.line;
  return {};
}

void TopOnInter::Init(const std::string& pId, const std::string& sId) {
  placementId = pId;
  scenarioId = sId;
}

void TopOnInter::LoadInter() {
  // Reward videos are not served in this slot.
  sponsor::SponsorAds::Get().Load(sponsor::Format::Interstitial, placementId,
                                  {{"UseRewardedVideoAsInterstitial", "0"}});
}

bool TopOnInter::IsReady() {
  const bool ready = sponsor::SponsorAds::Get().HasReady(sponsor::Format::Interstitial, placementId);
  eng::Log::InfoS("ad ", placementId, " isReady ", sdk::BoolText(ready));
  return ready;
}

// The SDK decides what to do when nothing is ready.
void TopOnInter::ShowInter() { sponsor::SponsorAds::Get().Show(sponsor::Format::Interstitial, placementId); }

void TopOnInter::OnSdkEvent(Event event, const sponsor::AdInfo& info) {
  HandlerLine h = LineFor(event);
  if (h.line.empty()) return;
  if (IsFailure(event)) eng::Log::InfoS(h.line, info.errorCode, " ", info.errorMessage);
  else if (h.line.back() == ':') eng::Log::InfoS(h.line, info.placementId);
  else eng::Log::InfoS(h.line, info.details);
}

void TopOnInter::Start() {
  eng::Handle<TopOnInter> self(this);
  subscription_ = sponsor::SponsorAds::Get().Subscribe(
      sponsor::Format::Interstitial, [self](Event event, const sponsor::AdInfo& info) {
        sdk::PostToFrameLoop(self, [event, info](TopOnInter& inter) { inter.OnSdkEvent(event, info); });
      });
}

void TopOnInter::OnDestroy() {
  if (subscription_) sponsor::SponsorAds::Get().Unsubscribe(subscription_);
  subscription_ = 0;
}

void TopOnInter::Bind(eng::TypeBuilder<TopOnInter>& b) {
  b.Field("placementId", &TopOnInter::placementId)
      .Field("scenarioId", &TopOnInter::scenarioId)
      .Op("LoadInter", &TopOnInter::LoadInter)
      .Op("ShowInter", &TopOnInter::ShowInter);
}
