/*
 * Copies the TapTap client settings, then starts the anti-addiction companion with the client id
 * and runs the login check.
 */
#include "sdk/TapSDK.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

void TapSDK::InitSDK(const SDKDataV2& d) {
  clientId = d.tapClientId;
  clientToken = d.tapClientToken;
  serverUrl = d.tapServerUrl;
}

void TapSDK::InitTap(const SDKDataV2& settings) {
  eng::Log::Info("Init Tap --------------1");
  // Must come first: InitFCM below is handed the clientId that this fills.
  InitSDK(settings);
  // A missing companion is logged and the start carries on.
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
      .Op("CheckLogin", &TapSDK::CheckLogin)
      .Op("Login", &TapSDK::Login)
      .Op("Logout", &TapSDK::Logout);
}
