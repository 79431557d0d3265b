#pragma once
// Adapter of the publisher's anti-addiction SDK. It remembers the publisher's user id (the
// gift-code flow uses it) and closes the game when the SDK refuses the player.
#include <memory>
#include <string>

#include "core/Singleton.hpp"
#include "sdk/FcmStandIn.hpp"
#include "sdk/SDKDataV2.hpp"

class PeltoSDK : public Singleton<PeltoSDK> {
 public:
  static constexpr const char* kExitText = "\n\n防沉迷认证失败\n无法进入游戏\n\n";

  std::string peltoUserId;  // empty until the SDK reports success

  // The listener handed to the SDK; it reaches the adapter by handle, so a verdict for an
  // adapter that has gone is dropped.
  class UnionFcmListenerProxy : public fcm::UnionFcmListener {
   public:
    explicit UnionFcmListenerProxy(PeltoSDK* p) : pelto(p) {}
    void OnSucceed(const fcm::User* user) override;
    void OnFailed(int code, const std::string& message) override;
    eng::Handle<PeltoSDK> pelto;
  };

  void Awake() override { SetInstance(this); }
  // The game id and orientation come from the settings record the mediator passes in.
  void InitSDK(const SDKDataV2& settings);
  void DoExitGame();
  void ExitGame();

  static void Bind(eng::TypeBuilder<PeltoSDK>& b);
};
