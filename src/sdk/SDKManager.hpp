#pragma once
// The older mediator, kept beside SDKManagerV2: it rotates over queues of ad networks and gates
// its start behind a consent dialog, but its network calls are empty and it never pays. The
// game's flows call SDKManagerV2 only.
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.hpp"
#include "game/IAdMediator.hpp"
#include "sdk/EADType.hpp"

// Its settings record; loaded on demand from data/SDKData.json. None of its values is read.
struct SDKData {
  int version = 1;
};

// The consent dialog the older mediator opens: accept and decline callbacks, two labels.
class IConsentDialog {
 public:
  virtual ~IConsentDialog() = default;
  virtual void ShowPrivacyUI(const std::string& ok, const std::string& cancel, std::function<void()> okCallBack,
                             std::function<void()> cancelCallBack) = 0;
};

class SDKManager : public Singleton<SDKManager> {
 public:
  static constexpr const char* Key_Show_Privacy = "showPrivacy";

  eng::Handle<eng::Node> privacyUI;  // a node whose panel implements IConsentDialog
  bool Admob = false, AdmobTest = false, Gad = false, Analytics = false, TT = false, peltoFcm = false,
       TopOn = false, GamePelto = false, EngineAds = false;
  EADType bannerAdType = EADType::None;
  std::vector<EADType> rewardVideoQueue;
  int curRewardVideoIndex = 0;
  std::vector<EADType> interQueue, iosRewardVideoQueue, iosInterQueue;
  int curInterIndex = 0;
  RewardVideoCallBack rewardVideoCallBack;
  bool interFullScreen = false;

  void Awake() override { SetInstance(this); }

  const SDKData& GetSdkData();
  void InitSDKManager();
  void StartSDKs();
  // An empty queue gives None.
  EADType GetNextRewardVideoType();
  EADType GetNextInterType();
  void ShowRewardVideo(RewardVideoCallBack callback);
  void ShowInterAd();
  bool IsRewardVideoReady() const { return true; }
  void LoadRewardVideo();
  void LoadInterAd();
  void ShowBanner() {}
  void HideBanner() {}

  static void Bind(eng::TypeBuilder<SDKManager>& b);

 private:
  bool dataLoaded_ = false;
  SDKData sdkData_;
};
