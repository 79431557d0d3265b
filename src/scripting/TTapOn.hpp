#pragma once
// Fires on a completed tap on `tapObject`, or on the player when `tapPlayer`. The recogniser is
// registered at start and removed for good the first time the component is disabled (or its
// object deactivated or destroyed).
#include <functional>
#include <memory>

#include "engine/input/Gesture.hpp"
#include "engine/scene/Node.hpp"
#include "scripting/TBase.hpp"

class TTapOn : public TBase {
 public:
  eng::Handle<eng::Node> tapObject;
  bool tapPlayer = false;
  std::shared_ptr<eng::TapGesture> tapGesture;  // created at start

  // The current player's node for `tapPlayer`. The game controller sets it; unset (or
  // returning null) means there is no player to tap.
  static inline std::function<eng::Node*()> PlayerNodeProvider;

  void InitTrigger() override;
  void OnDisable() override { RemoveGesture(); }
  void OnDestroy() override { RemoveGesture(); }

  static void Bind(eng::TypeBuilder<TTapOn>& b);

 private:
  void OnGestureState(eng::Gesture& gesture);
  void RemoveGesture();

  eng::Handle<eng::Node> target_;
};
