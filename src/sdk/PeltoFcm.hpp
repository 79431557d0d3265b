#pragma once
// The older adapter of the publisher's anti-addiction SDK, over the SDK's bridge form. It
// handles more verdict codes than PeltoSDK; nothing in the game starts it.
#include <string>

#include "core/Singleton.hpp"

class PeltoFcm : public Singleton<PeltoFcm> {
 public:
  bool isHomeOrMenu = false;

  void Awake() override { SetInstance(this); }
  void OnDestroy() override;

  void InitSDK(const std::string& gameId, const std::string& defaultPw, const std::string& mail, int orientation);
  // One verdict from the SDK, on the frame loop.
  void OnFcm(int code, const std::string& msg);

  static void Bind(eng::TypeBuilder<PeltoFcm>& b);

 private:
  bool started_ = false;
};
