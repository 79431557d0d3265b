#pragma once
// Adapter slot of TapTap's ad network: it takes its ids from the settings record and accepts
// every request, but its network calls are empty, so it shows nothing and never pays.
#include <string>

#include "core/Singleton.hpp"
#include "game/IAdMediator.hpp"
#include "sdk/SDKDataV2.hpp"

class TapAdn : public Singleton<TapAdn> {
 public:
  int mediaId = 0;
  std::string mediaName, mediaKey, clientId;  // mediaKey is a secret: never logged, never bound
  int rewardId = 0, interId = 0, splashId = 0;
  RewardVideoCallBack rewardVideoCallBack;  // the mediator stores into it directly

  void Awake() override { SetInstance(this); }

  // The ids come from the settings record the mediator passes in.
  void Init(const SDKDataV2& settings) { InitId(settings); }
  void InitId(const SDKDataV2& settings);
  // Asynchronous on the phone; here they complete at once without loading anything.
  void LoadRewardVideo() {}
  void LoadInterstitialAd() {}
  void ShowRewardVideoAd(RewardVideoCallBack callBack) { rewardVideoCallBack = std::move(callBack); }
  void PlayInterstitialAd() {}
  void RequestPermission() {}

  static void Bind(eng::TypeBuilder<TapAdn>& b);
};
