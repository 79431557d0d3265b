/*
 * Starts the enabled SDK adapters once and routes ad requests to a single network. InitSDKManager
 * activates each adapter whose flag is set and starts it, with the settings record loaded on first
 * use. Later load and show calls switch on CurrentNetwork() and do nothing when that adapter is
 * not set. Reward requests also pass a counter, curShowAdCount, which at its threshold replaces
 * the ad with a thanks letter.
 */
#include "sdk/SDKManagerV2.hpp"

#include <filesystem>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "ui/ThanksUI.hpp"
#include "ui/UIManager.hpp"

// The order of the tests is the priority: with admob and topOn both true the result is Admob, and
// tapAdn wins only when the other two are false.
SDKManagerV2::Network SDKManagerV2::ChooseNetwork(bool admob, bool topOn, bool tapAdn) {
  if (admob) return Network::Admob;
  if (topOn) return Network::TopOn;
  if (tapAdn) return Network::TapAdn;
  return Network::None;
}

void SDKManagerV2::Awake() { SetInstance(this); }

void SDKManagerV2::Start() {
  // The flag test covers an InitSDKManager call that came before this start.
  if (initOnStart && !initialised_) InitSDKManager();
}

const SDKDataV2& SDKManagerV2::SdkData() {
  // Loaded once and then cached, so settings changed after the first call are not seen. If the
  // preferences are not open at that moment, prefDir stays empty and the user's settings file is
  // skipped for good.
  if (!sdkData_) {
    std::string prefDir;
    if (eng::Prefs::IsOpen()) prefDir = std::filesystem::path(eng::Prefs::FilePath()).parent_path().string();
    sdkData_ = SDKDataV2::Load(prefDir);
  }
  return *sdkData_;
}

namespace {
// Activating the node creates its components, which register themselves, before the init call.
template <typename T>
T* Activate(const eng::Handle<T>& adapter, const char* field) {
  if (!adapter) {
    eng::Log::ErrorS("SDKManagerV2: ", field, " is not set");
    return nullptr;
  }
  adapter->node()->SetActive(true);
  return adapter.Get();
}
}  // namespace

void SDKManagerV2::InitSDKManager() {
  if (initialised_) return;  // started once; a second call would start the SDKs twice
  // Set before the adapters are started, so a call that comes back in during start-up returns at
  // once. It stays set even if an adapter is missing, so a later call does not retry.
  initialised_ = true;
  eng::Log::Info("初始化 sdk manager v2");
  // The flags are independent here: several SDKs may start, although ad requests go to one network
  // only.
  if (TopOn)
    if (TopOnSDK* a = Activate(topOnSDK, "topOnSDK")) a->InitTopOn(SdkData());
  if (Pelto)
    if (PeltoSDK* a = Activate(peltoSDK, "peltoSDK")) a->InitSDK(SdkData());
  if (TapTap)
    if (TapSDK* a = Activate(tapSDK, "tapSDK")) a->InitTap(SdkData());
  // This adapter receives only the test flag, not the settings record.
  if (Admob)
    if (AdmobSDK* a = Activate(admobSDK, "admobSDK")) a->InitAdmob(AdmobTest);
  if (tapAdn)
    if (TapAdn* a = Activate(tapAdnSDK, "tapAdnSDK")) a->InitId(SdkData());
}

void SDKManagerV2::LoadRewardVideo() {
  switch (CurrentNetwork()) {
    case Network::Admob:
      if (admobSDK) admobSDK->LoadRewardVideo();
      break;
    case Network::TopOn:
      if (topOnSDK) topOnSDK->LoadRewardVideo();
      break;
    case Network::TapAdn:
      if (tapAdnSDK) tapAdnSDK->LoadRewardVideo();
      break;
    case Network::None:
      break;
  }
}

bool SDKManagerV2::ShowThanks(RewardVideoCallBack callback) {
  UIManager* ui = UIManager::Instance();
  ThanksUI* thanks = ui ? ui->thanksUI.Get() : nullptr;
  // On this path the callback is never run, and the caller sees false.
  if (!thanks) {
    eng::Log::Error("SDKManagerV2: UIManager.thanksUI is not set; no thanks letter");
    return false;
  }
  thanks->Show(std::move(callback));
  return true;
}

void SDKManagerV2::ShowRewardVideo(RewardVideoCallBack callback, bool notUseThanks) {
  // Cleared first, so only the thanks letter and the TopOn branch can set it to true; the other
  // branches leave it false.
  lastRequestShown_ = false;
  eng::Log::InfoS("curShowAdCount : ", curShowAdCount, "  thankShowAdCount : ", thankShowAdCount);
  // With thankShowAdCount at 3, three counted ads bring curShowAdCount to 3 and the next request
  // shows the letter. A caller passing notUseThanks gets an ad instead, and the count is not
  // reset.
  if (!notUseThanks && useThanks && curShowAdCount >= thankShowAdCount) {
    curShowAdCount = 0;
    eng::Log::InfoS("reset curShowAdCount : ", curShowAdCount, "  thankShowAdCount : ", thankShowAdCount);
    // The letter gets the bare callback, not the counting wrapper below, so the new count starts
    // from 0.
    lastRequestShown_ = ShowThanks(std::move(callback));
    return;
  }
  eng::Handle<SDKManagerV2> self(this);
  // Counting happens when the network runs the callback, not when the ad is requested, so an ad
  // that never reports back is not counted. The handle is tested after the callback because the
  // manager may be gone by then.
  RewardVideoCallBack wrapped = [self, callback = std::move(callback)] {
    if (callback) callback();
    if (self) self->curShowAdCount += 1;
  };
  switch (CurrentNetwork()) {
    case Network::Admob:
      if (admobSDK) admobSDK->ShowRewardVideo(std::move(wrapped));
      break;
    case Network::TopOn:
      if (topOnSDK) lastRequestShown_ = topOnSDK->ShowRewardVideo(std::move(wrapped));
      break;
    case Network::TapAdn:
      if (tapAdnSDK) tapAdnSDK->rewardVideoCallBack = std::move(wrapped);
      break;
    case Network::None:
      break;
  }
}

void SDKManagerV2::LoadInterAd() {
  eng::Log::Info("load inter ad");
  switch (CurrentNetwork()) {
    case Network::Admob:
      if (admobSDK) admobSDK->LoadInterAd();
      break;
    case Network::TopOn:
      if (topOnSDK) topOnSDK->LoadInter();
      break;
    case Network::TapAdn:
      if (tapAdnSDK) tapAdnSDK->LoadInterstitialAd();
      break;
    case Network::None:
      break;
  }
}

// tapAdn has no interstitial show.
void SDKManagerV2::ShowInterAd() {
  switch (CurrentNetwork()) {
    case Network::Admob:
      if (admobSDK) admobSDK->ShowInterAd();
      break;
    case Network::TopOn:
      if (topOnSDK) topOnSDK->ShowInter();
      break;
    case Network::TapAdn:
    case Network::None:
      break;
  }
}

void SDKManagerV2::Bind(eng::TypeBuilder<SDKManagerV2>& b) {
  b.Field("useThanks", &SDKManagerV2::useThanks)
      .Field("thankShowAdCount", &SDKManagerV2::thankShowAdCount)
      .Field("curShowAdCount", &SDKManagerV2::curShowAdCount)
      .Field("topOnSDK", &SDKManagerV2::topOnSDK)
      .Field("peltoSDK", &SDKManagerV2::peltoSDK)
      .Field("tapSDK", &SDKManagerV2::tapSDK)
      .Field("admobSDK", &SDKManagerV2::admobSDK)
      .Field("tapAdnSDK", &SDKManagerV2::tapAdnSDK)
      .Field("Admob", &SDKManagerV2::Admob)
      .Field("AdmobTest", &SDKManagerV2::AdmobTest)
      .Field("Pelto", &SDKManagerV2::Pelto)
      .Field("TapTap", &SDKManagerV2::TapTap)
      .Field("TopOn", &SDKManagerV2::TopOn)
      .Field("tapAdn", &SDKManagerV2::tapAdn)
      .Field("initOnStart", &SDKManagerV2::initOnStart)
      .Property("initialised", &SDKManagerV2::IsInitialised)
      .Op("InitSDKManager", &SDKManagerV2::InitSDKManager)
      .Op("LoadRewardVideo", &SDKManagerV2::LoadRewardVideo)
      .Op("LoadInterAd", &SDKManagerV2::LoadInterAd)
      .Op("ShowInterAd", &SDKManagerV2::ShowInterAd)
      .Op("AddRewardVideoCount", &SDKManagerV2::AddRewardVideoCount);
}
