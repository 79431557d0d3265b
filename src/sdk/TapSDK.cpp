/*
 * Fills the TapTap client settings from the settings record and runs the start-up sequence that
 * passes the client id on to TapFcm.
 */
#include "sdk/TapSDK.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "sdk/SDKManagerV2.hpp"

void TapSDK::InitSDK() {
  SDKManagerV2* manager = SDKManagerV2::Instance();
  if (!manager) return;
  const SDKDataV2& d = manager->SdkData();
  clientId = d.tapClientId;
  clientToken = d.tapClientToken;
  serverUrl = d.tapServerUrl;
}

void TapSDK::InitTap() {
  eng::Log::Info("Init Tap --------------1");
  // Must come before InitFCM, which takes the clientId filled here. With no manager it returns
  // early and whatever clientId holds is passed on.
  InitSDK();
  if (tapFcm) tapFcm->InitFCM(clientId);
  else eng::Log::Error("TapSDK: tapFcm is not set");
  CheckLogin();
  eng::Log::Info("Init Tap --------------2");
}

void TapSDK::Bind(eng::TypeBuilder<TapSDK>& b) {
  b.Property("clientId", &TapSDK::clientId)
      .Property("serverUrl", &TapSDK::serverUrl)
      .Field("tapFcm", &TapSDK::tapFcm)
      .Property("characterId", &TapSDK::characterId)
      .Op("InitTap", &TapSDK::InitTap)
      .Op("CheckLogin", &TapSDK::CheckLogin)
      .Op("Login", &TapSDK::Login)
      .Op("Logout", &TapSDK::Logout);
}
