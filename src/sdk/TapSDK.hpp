#pragma once
// Adapter of TapTap's account and anti-addiction SDK. It holds the client settings; login and
// the checks are empty here.
#include <string>

#include "core/Singleton.hpp"
#include "sdk/SDKDataV2.hpp"
#include "sdk/TapFcm.hpp"

class TapSDK : public Singleton<TapSDK> {
 public:
  std::string clientId, clientToken, serverUrl;  // clientToken is a secret: never logged, never bound
  eng::Handle<TapFcm> tapFcm;
  std::string characterId;  // nothing sets it yet

  void Awake() override { SetInstance(this); }
  // The client settings come from the record the mediator passes in.
  void InitTap(const SDKDataV2& settings);
  void InitSDK(const SDKDataV2& settings);
  // Asynchronous on the phone; here they complete at once without doing anything.
  void CheckLogin() {}
  void Login() {}
  void Logout() {}

  static void Bind(eng::TypeBuilder<TapSDK>& b);
};
