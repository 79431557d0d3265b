#pragma once
// A virtual camera: a node that follows a target with light damping. It draws nothing; the
// CameraDriver on the real camera copies the active one's position and lens. The rig steps
// once per frame after every LateUpdate (RenderSystem::LateFrame → StepCameraRig).
#include <cstdint>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

class Node;

class FollowCamera : public Component {
 public:
  static void Bind(TypeBuilder<FollowCamera>& b);

  Handle<Node> follow;
  float lensOrthoSize = 5.f;  // half the visible height, m
  // Seconds to close 99% of the gap to the target; 0 snaps.
  float damping = 0.25f;
  // Width and height (m) of a box round the view centre inside which the target moves freely.
  Vec2 deadzone{};
  Vec2 offset{};  // added to the target's position, m
  int priority = 10;

  void SetLensOrthoSize(float size) { lensOrthoSize = size; }
  // Puts the camera on its target at once, with no damping (also done on every enable).
  void SnapToTarget();
  // One step of `dt` seconds; then any enabled CameraConfiner on the node clamps the view.
  void Step(float dt);

  // The enabled camera that drives the view: highest priority, latest enabled among equals.
  static FollowCamera* Active();

  void OnEnable() override;
  void OnDisable() override;
  ~FollowCamera() override;

  static void StepAll(float dt);

 private:
  uint64_t enabledSerial_ = 0;
  bool snapNext_ = true;
};

}  // namespace eng
