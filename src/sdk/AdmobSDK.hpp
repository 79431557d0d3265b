#pragma once
// Adapter slot of a second ad network. It accepts every request, but its network calls are empty:
// it shows nothing and never pays. An implementer who enables it must supply load, readiness,
// show and the reward report (brought onto the frame loop, see FrameLoop.hpp).
#include <string>

#include "core/Singleton.hpp"
#include "game/IAdMediator.hpp"
#include "sdk/SDKDataV2.hpp"

class AdmobSDK : public Singleton<AdmobSDK> {
 public:
  bool admobTest = false;
  RewardVideoCallBack rewardVideoCallBack;
  bool isInterAdLoad = false, isRewardADLoad = false;
  std::string appID, bannerID, interstitialID, rewardVideoID, nativeID;
  // The network's published test units, used instead of the four unit ids with admobTest; set in
  // the layout, like every value that differs per build.
  std::string testBannerID, testInterstitialID, testRewardVideoID, testNativeID;

  void Awake() override;
  void Start() override;

  void InitAdmob(bool isTest) { (void)isTest; }
  // Takes the ids from the settings record; with admobTest the four unit ids become the
  // network's published test units. Nothing calls it yet.
  void InitId(const SDKDataV2& settings);
  void LoadRewardVideo();
  void ShowRewardVideo(RewardVideoCallBack callBack);
  bool IsRewardVideoReady() const { return false; }
  void LoadInterAd() {}
  void ShowInterAd() {}
  bool IsInterAdReady() const { return false; }
  void ShowBanner() {}
  void HideBanner() {}

  static void Bind(eng::TypeBuilder<AdmobSDK>& b);
};
