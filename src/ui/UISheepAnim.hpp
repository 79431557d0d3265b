#pragma once
// A decorative sheep on a screen, held in one animation state (walking, fearing...). When the
// animator's node is a screen picture, the clip's frames are shown on that picture.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/scene/Component.hpp"

class UISheepAnim : public eng::Component {
 public:
  eng::Handle<eng::Animator> animator;
  int animationState = 0;  // one of UConst's State_ values
  std::string Key_PlayerState = "PlayerState";

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Bind(eng::TypeBuilder<UISheepAnim>& b);

 private:
  void ShowFramesOnPicture();
  bool sinkSet_ = false;
};
