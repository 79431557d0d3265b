#pragma once
// The interstitial placement of the mediation ad SDK. Like the reward placement it listens from
// its start to its destruction and handles every event on the frame loop; its handlers only write
// debug lines.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "sdk/AdEventLines.hpp"
#include "sdk/SponsorAds.hpp"

class TopOnInter : public eng::Component {
 public:
  std::string placementId = "house_inter";  // built in; replaced by the adapter at start-up
  std::string scenarioId = "Default";

  void Init(const std::string& pId, const std::string& sId);
  void LoadInter();
  bool IsReady();
  void ShowInter();

  void OnSdkEvent(sponsor::Event event, const sponsor::AdInfo& info);
  using HandlerLine = sdk::HandlerLine;
  static HandlerLine LineFor(sponsor::Event event);

  void Start() override;
  void OnDestroy() override;

  static void Bind(eng::TypeBuilder<TopOnInter>& b);

 private:
  int subscription_ = 0;
};
