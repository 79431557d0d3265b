#pragma once
// The adapter of the mediation ad SDK, the one that actually shows ads. The mediator starts it
// once; it reads its ids from the settings record and hands the placement ids to its two
// placement components.
#include <string>

#include "core/Singleton.hpp"
#include "game/IAdMediator.hpp"
#include "sdk/SDKDataV2.hpp"
#include "sdk/TopOnInter.hpp"
#include "sdk/TopOnRewardVideo.hpp"

class TopOnSDK : public Singleton<TopOnSDK> {
 public:
  // Test tags of the build: the sub-channel and one custom pair sent with the SDK's reports.
  static constexpr const char* kSubChannel = "house";
  static constexpr const char* kCustomKey = "build";
  static constexpr const char* kCustomValue = "desktop";

  std::string appId, appKey, interId, rewardVideoId;  // appKey is a secret: never logged, never bound
  std::string scenarioId = "Default";
  eng::Handle<TopOnInter> inter;
  eng::Handle<TopOnRewardVideo> rewardVideo;

  void Awake() override;

  // The ids come from the settings record the mediator passes in.
  void InitTopOn(const SDKDataV2& settings);
  void InitId(const SDKDataV2& settings);
  void InitRewardVideo();
  void InitInter();
  void LoadRewardVideo();
  void LoadInter();
  void ShowInter();
  // Shows when a video is ready and answers true; otherwise starts a load, drops the callback
  // and answers false.
  bool ShowRewardVideo(RewardVideoCallBack callBack);

  static void Bind(eng::TypeBuilder<TopOnSDK>& b);
};
