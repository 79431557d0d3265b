#include "engine/render/CameraDriver.hpp"

#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

void CameraDriver::Drive() {
  FollowCamera* active = FollowCamera::Active();
  if (!active) return;
  Node* self = node();
  const float z = self->Position().z;
  self->SetPosition(Vec3(active->node()->Position().xy(), z));
  if (auto* camera = self->GetComponent<Camera>()) camera->orthographicSize = active->lensOrthoSize;
}

void StepCameraRig(float dt) {
  FollowCamera::StepAll(dt);
  Engine* engine = Engine::Instance();
  if (!engine) return;
  std::vector<CameraDriver*> drivers;
  engine->PersistentRoot()->GetComponentsInChildren(drivers);
  engine->SceneRoot()->GetComponentsInChildren(drivers);
  for (CameraDriver* d : drivers)
    if (d->IsActiveAndEnabled()) d->Drive();
}

}  // namespace eng
