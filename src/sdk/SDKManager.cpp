/*
 * Starts the enabled SDKs once consent is settled and picks the next ad type from rotating queues.
 * InitSDKManager either calls StartSDKs at once or opens the consent dialog and leaves the start
 * to its accept callback. StartSDKs makes a child node for each enabled network, and the Admob and
 * peltoFcm nodes also get a component. The show methods take their turn from the queues through
 * Next, which moves the index kept for that queue.
 */
#include "sdk/SDKManager.hpp"

#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/IAppShell.hpp"
#include "game/SceneLookup.hpp"
#include "sdk/AdmobSDK.hpp"
#include "sdk/PeltoFcm.hpp"

const SDKData& SDKManager::GetSdkData() {
  if (!dataLoaded_) {
    // Set before the read, so a missing file is logged once and not on every call.
    dataLoaded_ = true;
    if (!eng::Resources::ReadJson("SDKData.json")) eng::Log::Error("SDK settings: data/SDKData.json is missing");
  }
  return sdkData_;
}

void SDKManager::InitSDKManager() {
  const IAppShell* shell = FindInScene<IAppShell>();
  // A scene without a shell counts as channel None, which does not skip the dialog.
  const EChannelType channel = shell ? shell->ChannelType() : EChannelType::None;
  IConsentDialog* dialog = nullptr;
  // Takes the first component of the panel node that implements IConsentDialog; dialog stays null
  // when none does.
  if (privacyUI)
    for (const auto& c : privacyUI->Components())
      if ((dialog = dynamic_cast<IConsentDialog*>(c.get()))) break;
  // The SDKs start without a question on these two channels, when an acceptance is already stored,
  // or when there is no dialog to open.
  if (channel == EChannelType::GooglePlay || channel == EChannelType::TapIO ||
      eng::Prefs::GetInt(Key_Show_Privacy, 0) > 0 || !dialog) {
    StartSDKs();
    return;
  }
  eng::Handle<SDKManager> self(this);
  dialog->ShowPrivacyUI(
      "同意", "拒绝",
      [self] {
        // Stored before the handle is tested, so the player's answer is kept even if this manager
        // has gone by then.
        eng::Prefs::SetInt(Key_Show_Privacy, 1);
        if (self) self->StartSDKs();
      },
      [] {
        // Declining quits on mobile only; elsewhere the game runs on without the SDKs. Nothing is
        // stored, so the next InitSDKManager asks again.
        if (eng::Platform::IsMobile()) eng::Platform::Quit();
      });
}

void SDKManager::StartSDKs() {
  // Each call makes new child nodes and does not look for existing ones, so a second StartSDKs
  // would add a second set.
  auto child = [this](const char* name) { return node()->CreateChild(name); };
  if (Admob) child("Admob")->AddComponent<AdmobSDK>();
  if (Gad) child("Gad");
  if (Analytics) child("Analytics");
  if (TT) child("TT");
  if (peltoFcm) child("peltoFcm")->AddComponent<PeltoFcm>();
  if (TopOn) child("TopOn");
  if (GamePelto) child("GamePelto");
  if (EngineAds) child("EngineAds");
  eng::Log::Info("sdk manager init finish");
}

namespace {
EADType Next(const std::vector<EADType>& queue, int& index) {
  if (queue.empty()) return EADType::None;
  // The index is wrapped on the call after it runs off the end. With two entries and index 0, the
  // calls give entry 0, entry 1, then find index 2 out of range and give entry 0 again. The test
  // also catches a negative or too large index set through the bound field.
  if (index < 0 || index >= static_cast<int>(queue.size())) index = 0;
  return queue[static_cast<size_t>(index++)];
}
}  // namespace

EADType SDKManager::GetNextRewardVideoType() { return Next(rewardVideoQueue, curRewardVideoIndex); }
EADType SDKManager::GetNextInterType() { return Next(interQueue, curInterIndex); }

void SDKManager::ShowRewardVideo(RewardVideoCallBack callback) {
  rewardVideoCallBack = std::move(callback);
  // Asking for the type uses up a turn, so the queue moves on whatever the answer is.
  if (GetNextRewardVideoType() == EADType::TopOn) eng::Log::Info("sdk manager show top on sdk rewardVideo");
}

void SDKManager::ShowInterAd() {
  // Only a turn that falls to AUPelto flips the flag, so it alternates between those turns and not
  // between calls.
  if (GetNextInterType() == EADType::AUPelto) interFullScreen = !interFullScreen;
}

void SDKManager::LoadRewardVideo() {
  if (TopOn) eng::Log::Info("sdk manager load top on sdk rewardVideo");
}

void SDKManager::LoadInterAd() { eng::Log::Info("load inter ad"); }

void SDKManager::Bind(eng::TypeBuilder<SDKManager>& b) {
  b.Field("privacyUI", &SDKManager::privacyUI)
      .Field("Admob", &SDKManager::Admob)
      .Field("AdmobTest", &SDKManager::AdmobTest)
      .Field("Gad", &SDKManager::Gad)
      .Field("Analytics", &SDKManager::Analytics)
      .Field("TT", &SDKManager::TT)
      .Field("peltoFcm", &SDKManager::peltoFcm)
      .Field("TopOn", &SDKManager::TopOn)
      .Field("GamePelto", &SDKManager::GamePelto)
      .Field("EngineAds", &SDKManager::EngineAds)
      .Field("bannerAdType", &SDKManager::bannerAdType)
      .Field("rewardVideoQueue", &SDKManager::rewardVideoQueue)
      .Field("curRewardVideoIndex", &SDKManager::curRewardVideoIndex)
      .Field("interQueue", &SDKManager::interQueue)
      .Field("iosRewardVideoQueue", &SDKManager::iosRewardVideoQueue)
      .Field("iosInterQueue", &SDKManager::iosInterQueue)
      .Field("curInterIndex", &SDKManager::curInterIndex)
      .Field("interFullScreen", &SDKManager::interFullScreen)
      .Op("InitSDKManager", &SDKManager::InitSDKManager)
      .Op("LoadRewardVideo", &SDKManager::LoadRewardVideo)
      .Op("LoadInterAd", &SDKManager::LoadInterAd)
      .Op("ShowInterAd", &SDKManager::ShowInterAd);
}
