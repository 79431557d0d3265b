#pragma once
// TapTap's anti-addiction companion of TapSDK. Its calls into TapTap are empty.
#include <string>

#include "engine/scene/Component.hpp"

class TapFcm : public eng::Component {
 public:
  std::string clientId;
  bool tapLogin = false;

  void InitFCM(const std::string& cId) {
    clientId = cId;
    tapLogin = false;
  }
  void CallFcm(const std::string&) {}
  void Exit() {}
  // Nothing calls it yet: the exit box with the SDK's reason, whose button quits.
  void DoExitGame(const std::string& tip);

  static void Bind(eng::TypeBuilder<TapFcm>& b);
};
