#pragma once
// On the real camera's node: after the virtual cameras have moved, puts the camera where the
// active FollowCamera is (x, y; the camera node keeps its z) and sets the camera's orthographic
// size to that camera's lens. Disabled, it leaves the camera wherever it was put.
#include "engine/scene/Component.hpp"

namespace eng {

class CameraDriver : public Component {
 public:
  ~CameraDriver() override;
  void OnEnable() override;
  void OnDisable() override;
  void Drive();
};

// Moves every enabled FollowCamera by dt seconds, then lets every enabled CameraDriver place its
// camera. Run by the render system once per frame after LateUpdate.
void StepCameraRig(float dt);

}  // namespace eng
