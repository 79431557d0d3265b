#pragma once
// The reward-video placement of the mediation ad SDK. It listens to the SDK's reward-video
// events from its start to its destruction; every event is brought onto the frame loop before it
// is handled, so the game's reward callback runs on the main thread.
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "game/IAdMediator.hpp"
#include "sdk/AdEventLines.hpp"
#include "sdk/SponsorAds.hpp"

class TopOnRewardVideo : public sdk::Placement {
 public:
  TopOnRewardVideo() : Placement(sponsor::Format::RewardVideo, "house_reward") {}

  RewardVideoCallBack rewardCallBack;  // the callback of the last show request

  void LoadRewardVideo();
  bool IsReady();
  void ShowRewardVideo(RewardVideoCallBack callBack);

  void OnSdkEvent(sponsor::Event event, const sponsor::AdInfo& info) override;
  // The handler name and the start of its debug line for an event; empty for events this
  // placement does not handle.
  using HandlerLine = sdk::HandlerLine;
  static HandlerLine LineFor(sponsor::Event event);

  static void Bind(eng::TypeBuilder<TopOnRewardVideo>& b);
};
