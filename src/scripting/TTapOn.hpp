#pragma once
// Fires on a completed tap on `tapObject`, or on the player when `tapPlayer`. The recogniser is
// registered at start and removed for good the first time the component is disabled (or its
// object deactivated or destroyed). The player is the game controller's curPlayer at the
// trigger's start, so a level tapping the sheep needs no reference to the main scene.
#include <memory>

#include "engine/input/Gesture.hpp"
#include "engine/scene/Node.hpp"
#include "scripting/TBase.hpp"

class TTapOn : public TBase {
 public:
  eng::Handle<eng::Node> tapObject;
  bool tapPlayer = false;
  std::shared_ptr<eng::TapGesture> tapGesture;  // created at start

  void InitTrigger() override;
  void OnDisable() override { RemoveGesture(); }
  void OnDestroy() override { RemoveGesture(); }

  static void Bind(eng::TypeBuilder<TTapOn>& b);

 private:
  void OnGestureState(eng::Gesture& gesture);
  void RemoveGesture();

  eng::Handle<eng::Node> target_;
};
