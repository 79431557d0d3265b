#pragma once
// The interstitial placement of the mediation ad SDK. Like the reward placement it listens from
// its start to its destruction and handles every event on the frame loop; its handlers only write
// debug lines.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "sdk/AdEventLines.hpp"
#include "sdk/SponsorAds.hpp"

class TopOnInter : public sdk::Placement {
 public:
  TopOnInter() : Placement(sponsor::Format::Interstitial, "house_inter") {}

  void LoadInter();
  bool IsReady();
  void ShowInter();

  void OnSdkEvent(sponsor::Event event, const sponsor::AdInfo& info) override;
  using HandlerLine = sdk::HandlerLine;
  static HandlerLine LineFor(sponsor::Event event);

  static void Bind(eng::TypeBuilder<TopOnInter>& b);
};
