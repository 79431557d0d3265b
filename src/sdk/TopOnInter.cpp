/*
 * Forwards interstitial load, readiness and show calls to the shared SponsorAds object and turns
 * the SDK's events into log lines. The three calls must use the same placementId, since the SDK
 * keeps its state per placement. For an event, OnSdkEvent gets the text from LineFor and the
 * failure flag from IsFailure, and hands both to the common logger.
 */
#include "sdk/TopOnInter.hpp"

#include <array>

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "sdk/FrameLoop.hpp"

namespace {

using sponsor::Event;

using Row = sdk::EventRow;

// After the rows both placements share (AdEventLines.hpp).
constexpr std::array kRows{
    Row{Event::Shown, {"onShow", "Developer callback onShow :"}},
    Row{Event::ShowFailed, {"onAdShowFail", "Developer callback show fail :"}},
    Row{Event::Closed, {"onAdClose", "Developer callback onAdClose :"}},
    Row{Event::InterVideoStart, {"startVideoPlayback", "Developer startVideoPlayback------->"}},
    Row{Event::InterVideoEnd, {"endVideoPlayback", "Developer endVideoPlayback------->"}},
    Row{Event::InterVideoFailed, {"failVideoPlayback", "Developer failVideoPlayback------->"}},
};

// Adds this format's own failures to the common load failures. A new failure event needs a row in
// kRows and a mention here.
bool IsFailure(Event e) {
  return sdk::IsLoadFailure(e) || e == Event::ShowFailed || e == Event::InterVideoFailed;
}

}  // namespace

TopOnInter::HandlerLine TopOnInter::LineFor(Event event) {
  return sdk::FindLine(kRows, event);
}

void TopOnInter::LoadInter() {
  // Reward videos are not served in this slot.
  sponsor::SponsorAds::Get().Load(sponsor::Format::Interstitial, placementId,
                                  {{"UseRewardedVideoAsInterstitial", "0"}});
}

// ShowInter does not ask this first, so a show request reaches the SDK even when nothing is
// loaded.
bool TopOnInter::IsReady() {
  const bool ready = sponsor::SponsorAds::Get().HasReady(sponsor::Format::Interstitial, placementId);
  eng::Log::InfoS("ad ", placementId, " isReady ", sdk::BoolText(ready));
  return ready;
}

// The SDK decides what to do when nothing is ready.
void TopOnInter::ShowInter() { sponsor::SponsorAds::Get().Show(sponsor::Format::Interstitial, placementId); }

void TopOnInter::OnSdkEvent(Event event, const sponsor::AdInfo& info) {
  sdk::LogEventLine(LineFor(event), IsFailure(event), info);
}

void TopOnInter::Bind(eng::TypeBuilder<TopOnInter>& b) {
  b.Field("placementId", &sdk::Placement::placementId)
      .Field("scenarioId", &sdk::Placement::scenarioId)
      .Op("LoadInter", &TopOnInter::LoadInter)
      .Op("ShowInter", &TopOnInter::ShowInter);
}
