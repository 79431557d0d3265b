#pragma once
// What the TopOn placements share: the table from an SDK event to its handler name and debug
// line, the line's wording (failures carry the error, placement events the placement id, the
// rest the SDK's details), and the subscription that brings each report onto the frame loop.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/services/Log.hpp"
#include "sdk/FrameLoop.hpp"
#include "sdk/SponsorAds.hpp"

namespace sdk {

struct HandlerLine {
  std::string_view handler, line;
};

struct EventRow {
  sponsor::Event event;
  HandlerLine line;
};

// Loading, clicks and the mediation's source and bidding reports: every placement handles these.
inline constexpr std::array kLoadRows{
    EventRow{sponsor::Event::Loaded, {"onAdLoad", "Developer callback onAdLoad :"}},
    EventRow{sponsor::Event::LoadFailed, {"onAdLoadFail", "Developer callback onAdLoadFail : : "}},
    EventRow{sponsor::Event::Clicked, {"onAdClick", "Developer callback onAdClick :"}},
    EventRow{sponsor::Event::SourceAttempt, {"startLoadingADSource", "Developer startLoadingADSource------->"}},
    EventRow{sponsor::Event::SourceFilled, {"finishLoadingADSource", "Developer finishLoadingADSource------->"}},
    EventRow{sponsor::Event::SourceFailed, {"failToLoadADSource", "Developer failToLoadADSource------erg.errorCode:"}},
    EventRow{sponsor::Event::BiddingAttempt, {"startBiddingADSource", "Developer startBiddingADSource------->"}},
    EventRow{sponsor::Event::BiddingFilled, {"finishBiddingADSource", "Developer finishBiddingADSource------->"}},
    EventRow{sponsor::Event::BiddingFailed, {"failBiddingADSource", "Developer failBiddingADSource------erg.errorCode:"}},
};

inline bool IsLoadFailure(sponsor::Event e) {
  return e == sponsor::Event::LoadFailed || e == sponsor::Event::SourceFailed || e == sponsor::Event::BiddingFailed;
}

// The line for `event` from the placement's own rows or the shared ones; empty for events the
// placement does not handle.
inline HandlerLine FindLine(std::span<const EventRow> own, sponsor::Event event) {
  for (std::span<const EventRow> rows : {own, std::span<const EventRow>(kLoadRows)})
    for (const EventRow& r : rows)
      if (r.event == event) return r.line;
  return {};
}

inline void LogEventLine(const HandlerLine& h, bool failure, const sponsor::AdInfo& info) {
  if (h.line.empty()) return;
  if (failure) eng::Log::InfoS(h.line, info.errorCode, " ", info.errorMessage);
  else if (h.line.back() == ':') eng::Log::InfoS(h.line, info.placementId);
  else eng::Log::InfoS(h.line, info.details);
}

// Subscribes `adapter` to the SDK's reports of one format; each report reaches
// `adapter.OnSdkEvent` on the frame loop, or nowhere if the adapter has gone by then.
template <typename T>
int SubscribeOnFrameLoop(sponsor::Format format, T* adapter) {
  eng::Handle<T> self(adapter);
  return sponsor::SponsorAds::Get().Subscribe(format, [self](sponsor::Event event, const sponsor::AdInfo& info) {
    PostToFrameLoop(self, [event, info](T& a) { a.OnSdkEvent(event, info); });
  });
}

// A placement of the mediation SDK: its ids, and its subscription to one format's reports from
// its start to its destruction.
class Placement : public eng::Component {
 public:
  std::string placementId;  // built in; replaced by the adapter at start-up
  std::string scenarioId = "Default";

  void Init(const std::string& pId, const std::string& sId) {
    placementId = pId;
    scenarioId = sId;
  }
  // Main thread: one SDK event. Public so the event mapping can be tested without the SDK.
  virtual void OnSdkEvent(sponsor::Event event, const sponsor::AdInfo& info) = 0;

  void Start() override { subscription_ = SubscribeOnFrameLoop(format_, this); }
  void OnDestroy() override {
    if (subscription_) sponsor::SponsorAds::Get().Unsubscribe(subscription_);
    subscription_ = 0;
  }

 protected:
  Placement(sponsor::Format format, std::string builtInId) : placementId(std::move(builtInId)), format_(format) {}

 private:
  sponsor::Format format_;
  int subscription_ = 0;
};

}  // namespace sdk
