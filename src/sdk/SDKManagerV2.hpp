#pragma once
// The ad mediator: every ad request of the game comes here. It owns one adapter per ad network
// or store SDK (each on a child node, inactive until its flag enables it), starts them in a
// fixed order, and sends load and show requests to the first enabled ad network: Admob, then
// TopOn, then tapAdn. Every few paid videos it shows the thanks letter instead, which pays when
// the player takes the reward.
#include <optional>

#include "core/Singleton.hpp"
#include "game/IAdMediator.hpp"
#include "sdk/AdmobSDK.hpp"
#include "sdk/PeltoSDK.hpp"
#include "sdk/SDKDataV2.hpp"
#include "sdk/TapAdn.hpp"
#include "sdk/TapSDK.hpp"
#include "sdk/TopOnSDK.hpp"

class SDKManagerV2 : public Singleton<SDKManagerV2>, public IAdMediator {
 public:
  enum class Network { None, Admob, TopOn, TapAdn };
  // The network that gets load and show requests; a lower one is never asked.
  static Network ChooseNetwork(bool admob, bool topOn, bool tapAdn);

  bool useThanks = false;
  int thankShowAdCount = 2;
  int curShowAdCount = 0;  // videos paid since the last thanks letter; memory only
  eng::Handle<TopOnSDK> topOnSDK;
  eng::Handle<PeltoSDK> peltoSDK;
  eng::Handle<TapSDK> tapSDK;
  eng::Handle<AdmobSDK> admobSDK;
  eng::Handle<TapAdn> tapAdnSDK;
  bool Admob = false, AdmobTest = false, Pelto = false, TapTap = false, TopOn = false, tapAdn = false;
  // The mediator starts itself on its first frame, for scenes without the application shell;
  // the shell's start calls InitSDKManager too, and the second call does nothing.
  bool initOnStart = false;

  void Awake() override;
  void Start() override;

  const SDKDataV2& SdkData();
  void InitSDKManager();
  bool IsInitialised() const { return initialised_; }

  void LoadRewardVideo() override;
  void ShowRewardVideo(RewardVideoCallBack callback, bool notUseThanks) override;
  void AddRewardVideoCount() { ++curShowAdCount; }
  void LoadInterAd() override;
  void ShowInterAd() override;
  bool RewardRequestShown() const override { return lastRequestShown_; }

  Network CurrentNetwork() const { return ChooseNetwork(Admob, TopOn, tapAdn); }

  static void Bind(eng::TypeBuilder<SDKManagerV2>& b);

 private:
  bool ShowThanks(RewardVideoCallBack callback);
  std::optional<SDKDataV2> sdkData_;
  bool initialised_ = false;
  bool lastRequestShown_ = false;
};
