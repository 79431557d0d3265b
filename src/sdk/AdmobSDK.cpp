/*
 * Adapter for one ad network that keeps its node hierarchy alive across scenes and copies ids from
 * the settings record, while its load and show requests reach no network.
 */
#include "sdk/AdmobSDK.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

// It does not register itself as the singleton; the look-up finds it.
void AdmobSDK::Awake() {
  if (eng::Engine* e = eng::Engine::Instance()) {
    // The topmost ancestor is what gets kept, so climb until a node has no parent.
    eng::Node* root = node();
    while (root->Parent()) root = root->Parent();
    e->KeepAcrossScenes(root);
  }
}

void AdmobSDK::Start() { eng::Log::Info("init admob start"); }

void AdmobSDK::InitId(const SDKDataV2& d) {
  appID = d.admobAndroidAppID;
  bannerID = d.admobAndroidBannerID;
  interstitialID = d.admobAndroidInterstitialID;
  rewardVideoID = d.admobAndroidRewardVideoID;
  nativeID = d.admobAndroidNatieID;
  // Has to follow the copy above so that the test units win; appID keeps the value from the
  // settings.
  if (admobTest) {
    bannerID = testBannerID;
    interstitialID = testInterstitialID;
    rewardVideoID = testRewardVideoID;
    nativeID = testNativeID;
  }
}

void AdmobSDK::LoadRewardVideo() { eng::Log::Info("Requesting Rewarded Ad."); }

// The callback passed in is dropped and the stored one cleared, so a request made here never runs
// its reward.
void AdmobSDK::ShowRewardVideo(RewardVideoCallBack) { rewardVideoCallBack = nullptr; }

void AdmobSDK::Bind(eng::TypeBuilder<AdmobSDK>& b) {
  b.Field("admobTest", &AdmobSDK::admobTest)
      .Field("testBannerID", &AdmobSDK::testBannerID)
      .Field("testInterstitialID", &AdmobSDK::testInterstitialID)
      .Field("testRewardVideoID", &AdmobSDK::testRewardVideoID)
      .Field("testNativeID", &AdmobSDK::testNativeID)
      .Property("isInterAdLoad", &AdmobSDK::isInterAdLoad)
      .Property("isRewardADLoad", &AdmobSDK::isRewardADLoad)
      .Op("LoadRewardVideo", &AdmobSDK::LoadRewardVideo);
}
