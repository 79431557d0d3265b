/*
 * Starts the mediation SDK and passes the game's ad calls on to the two placement components.
 * InitTopOn copies the ids, sets the tags, hooks up the listeners, starts the SDK and then gives
 * each placement its id and scenario. The SDK's answers arrive on its own thread, so each listener
 * only posts a task to the frame loop, where the work is done. Later load and show calls go
 * straight to the placements and do nothing when the handle is not set.
 */
#include "sdk/TopOnSDK.hpp"

#include "engine/data/EnumTable.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Log.hpp"
#include "game/IAppShell.hpp"
#include "game/SceneLookup.hpp"
#include "sdk/FrameLoop.hpp"

void TopOnSDK::Awake() {
  SetInstance(this);
  eng::Log::Info("TopOnSDK   Instance = this;");
}

void TopOnSDK::InitId(const SDKDataV2& data) {
  appId = data.topOnAndroidAppId;
  appKey = data.topOnAndroidAppKey;
  interId = data.topOnAndroidInterPlacementId;
  rewardVideoId = data.topOnAndroidRewardVideoPlacementId;
  eng::Log::InfoS("TopOn appId : ", appId, "  interId : ", interId, "  rewardVideoId : ", rewardVideoId);
}

void TopOnSDK::InitTopOn(const SDKDataV2& settings) {
  // Must run first: ads.Init and both placement starts below read the members it fills.
  InitId(settings);
  auto& ads = sponsor::SponsorAds::Get();
  eng::Log::InfoS("Developer Version of the runtime: ", SHEEPISH_VERSION);
  eng::Log::Info("Developer init sdk");
  eng::Log::InfoS(" Developer Screen size : {", eng::Platform::ScreenWidth(), ", ", eng::Platform::ScreenHeight(),
                  "}");
  // The mediator starts after the shell, so the shell's channel is known here.
  const IAppShell* shell = FindInScene<IAppShell>();
  // A scene without a shell reports the None channel.
  ads.SetChannel(eng::EnumName(shell ? shell->ChannelType() : EChannelType::None));
  ads.SetSubChannel(kSubChannel);
  ads.SetCustomData({{kCustomKey, kCustomValue}});
  // Read once here; switching the log later does not reach the SDK.
  ads.SetDebugLog(eng::Log::Enabled());
  eng::Log::InfoS("Developer DataConsent: ", static_cast<int>(ads.ConsentLevel()));
  eng::Log::InfoS("Developer isEUTrafic: ", sdk::BoolText(ads.IsEuTraffic()));

  // The listeners can run after this call has returned, so they capture a handle by value and not
  // the raw this pointer.
  eng::Handle<TopOnSDK> self(this);
  ads.GetUserLocation([self](int code) {
    sdk::PostToFrameLoop(self, [code](TopOnSDK&) {
      eng::Log::InfoS("Developer callback didGetUserLocation(): ", code);
      auto& sdkNow = sponsor::SponsorAds::Get();
      // The consent level is asked again when the task runs, not taken from the value logged
      // during the start.
      if (code == sponsor::kLocationInEu && sdkNow.ConsentLevel() == sponsor::Consent::Unknown)
        sdkNow.ShowConsentDialog();
    });
  });
  ads.SetDownloadListener([self](const std::string& report, const std::string& details) {
    // The two strings are references that need not outlive the listener call, so the posted task
    // takes copies.
    sdk::PostToFrameLoop(self, [report, details](TopOnSDK&) {
      eng::Log::InfoS("Developer ", report, "------->", details);
    });
  });
  ads.Init(appId, appKey, [self](bool ok, std::string message) {
    sdk::PostToFrameLoop(self, [ok, message](TopOnSDK&) {
      if (ok) eng::Log::Info("Developer Develop callback SDK initSuccess   ----------------------");
      else eng::Log::InfoS("Developer callback SDK initFail------------------------:", message);
    });
  });
  // Does not wait for the result of ads.Init, which is only logged when it comes.
  InitRewardVideo();
  InitInter();
}

// Without ids from the settings the placements keep their built-in ones.
void TopOnSDK::InitRewardVideo() {
  // An unset handle ends only this placement's start; InitInter still runs.
  if (!rewardVideo) {
    eng::Log::Error("TopOnSDK: rewardVideo is not set");
    return;
  }
  rewardVideo->Init(rewardVideoId.empty() ? rewardVideo->placementId : rewardVideoId, scenarioId);
}

void TopOnSDK::InitInter() {
  if (!inter) {
    eng::Log::Error("TopOnSDK: inter is not set");
    return;
  }
  inter->Init(interId.empty() ? inter->placementId : interId, scenarioId);
}

void TopOnSDK::LoadRewardVideo() {
  if (rewardVideo) rewardVideo->LoadRewardVideo();
}
void TopOnSDK::LoadInter() {
  if (inter) inter->LoadInter();
}
void TopOnSDK::ShowInter() {
  if (inter) inter->ShowInter();
}

bool TopOnSDK::ShowRewardVideo(RewardVideoCallBack callBack) {
  if (!rewardVideo) return false;
  if (rewardVideo->IsReady()) {
    rewardVideo->ShowRewardVideo(std::move(callBack));
    return true;
  }
  // The video loaded here is not shown when it arrives; the player has to ask again. Repeated
  // requests during the load are harmless, since the SDK ignores a load for a placement that is
  // already loading.
  rewardVideo->LoadRewardVideo();
  return false;
}

void TopOnSDK::Bind(eng::TypeBuilder<TopOnSDK>& b) {
  b.Field("appId", &TopOnSDK::appId)
      .Field("interId", &TopOnSDK::interId)
      .Field("rewardVideoId", &TopOnSDK::rewardVideoId)
      .Field("scenarioId", &TopOnSDK::scenarioId)
      .Field("inter", &TopOnSDK::inter)
      .Field("rewardVideo", &TopOnSDK::rewardVideo)
      .Op("LoadRewardVideo", &TopOnSDK::LoadRewardVideo)
      .Op("LoadInter", &TopOnSDK::LoadInter)
      .Op("ShowInter", &TopOnSDK::ShowInter);
}
