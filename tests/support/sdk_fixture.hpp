#pragma once
// The SDK layer as the main scene holds it, built in code: the mediator with its adapter nodes
// (inactive until enabled), the house ad SDK's service (clips run unseen: no screen), and a
// thanks letter reached through the UI manager. The house SDK is a process-wide service, so it
// is reset before and after each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "sdk/SDKManagerV2.hpp"
#include "sdk/SponsorAdService.hpp"
#include "sdk/SponsorAds.hpp"
#include "ui/ThanksUI.hpp"
#include "ui/UIManager.hpp"

namespace sdktest {

class SdkTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.05;  // seconds per test frame

  SdkTest() {
    sponsor::SponsorAds::Get().Reset();
    eng::Log::ClearRecent();
    eng::Node* root = engine.CreateRoot("SDKManagerV2");
    manager = root->AddComponent<SDKManagerV2>();
    eng::Node* topOn = root->CreateChild("TopOn");
    topOn->SetActive(false);
    topOnSDK = topOn->AddComponent<TopOnSDK>();
    rewardVideo = topOn->CreateChild("RewardVideo")->AddComponent<TopOnRewardVideo>();
    inter = topOn->CreateChild("Inter")->AddComponent<TopOnInter>();
    topOnSDK->rewardVideo = eng::Handle<TopOnRewardVideo>(rewardVideo);
    topOnSDK->inter = eng::Handle<TopOnInter>(inter);
    eng::Node* admob = root->CreateChild("Admob");
    admob->SetActive(false);
    admobSDK = admob->AddComponent<AdmobSDK>();
    eng::Node* tapAdn = root->CreateChild("TapAdn");
    tapAdn->SetActive(false);
    tapAdnSDK = tapAdn->AddComponent<TapAdn>();
    manager->topOnSDK = eng::Handle<TopOnSDK>(topOnSDK);
    manager->admobSDK = eng::Handle<AdmobSDK>(admobSDK);
    manager->tapAdnSDK = eng::Handle<TapAdn>(tapAdnSDK);
    service = root->CreateChild("HouseAds")->AddComponent<SponsorAdService>();

    eng::Node* ui = engine.CreateRoot("Canvas");
    uiManager = ui->AddComponent<UIManager>();
    eng::Node* letter = ui->CreateChild("Thanks");
    thanks = letter->AddComponent<ThanksUI>();
    eng::Node* letterRoot = letter->CreateChild("Root");
    thanks->rootRect = eng::Handle<eng::RectTransform>(letterRoot->AddComponent<eng::RectTransform>());
    letterRoot->SetActive(false);
    uiManager->thanksUI = eng::Handle<ThanksUI>(thanks);
    Frames(1);
  }
  ~SdkTest() override { sponsor::SponsorAds::Get().Reset(); }

  // Enables the networks and starts the layer, as the shell would.
  void Start(bool admob, bool topOn, bool tapAdn) {
    manager->Admob = admob;
    manager->TopOn = topOn;
    manager->tapAdn = tapAdn;
    manager->InitSDKManager();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  static int LinesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : eng::Log::Recent()) n += line.find(text) != std::string::npos;
    return n;
  }

  eng::Engine engine;
  SDKManagerV2* manager = nullptr;
  TopOnSDK* topOnSDK = nullptr;
  TopOnRewardVideo* rewardVideo = nullptr;
  TopOnInter* inter = nullptr;
  AdmobSDK* admobSDK = nullptr;
  TapAdn* tapAdnSDK = nullptr;
  SponsorAdService* service = nullptr;
  UIManager* uiManager = nullptr;
  ThanksUI* thanks = nullptr;
};

}  // namespace sdktest
