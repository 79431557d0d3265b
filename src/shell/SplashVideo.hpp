#pragma once
// A full-screen movie for layouts without the start-up manager: plays videoUrl on a white
// background (the player fills the screen, cropping), a key, click or touch cancels it, and
// then mainScene is loaded. The movie needs a VideoPlayer on the same node.
#include <string>

#include "engine/scene/Component.hpp"

class SplashVideo : public eng::Component {
 public:
  std::string videoUrl = "Video/splash.webm";
  std::string mainScene = "Main";

  void Start() override;
  void Update() override;
  static void Bind(eng::TypeBuilder<SplashVideo>& b);

 private:
  void LoadMain();
  bool done_ = false;
};
