#pragma once
// A timed logo for layouts without the start-up manager: after logoDurTime seconds of game time
// the scene NextScene replaces the current one.
#include <string>

#include "engine/scene/Component.hpp"

class LogoPanel : public eng::Component {
 public:
  float logoDurTime = 2.f;  // seconds
  std::string NextScene = "Main";

  void Start() override;
  void Update() override;
  static void Bind(eng::TypeBuilder<LogoPanel>& b);

 private:
  double startedAt_ = 0;  // game time, seconds
  bool loading_ = false;
};
