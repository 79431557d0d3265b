#include "engine/render/CameraDriver.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/scene/detail/EnabledList.hpp"
#include "engine/scene/Node.hpp"

namespace eng {
namespace {

// The drivers that are on (OnEnable ran, OnDisable not yet): the rig runs every frame, and
// searching the whole scene for the one camera cost more than the rest of a menu frame.
std::vector<CameraDriver*>& Enabled() { return EnabledList<CameraDriver>::All(); }

}  // namespace

CameraDriver::~CameraDriver() { EnabledList<CameraDriver>::Remove(this); }

void CameraDriver::OnEnable() {
  EnabledList<CameraDriver>::Add(this);
}

void CameraDriver::OnDisable() { EnabledList<CameraDriver>::Remove(this); }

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
  // Each driver places only its own node, so the order among them does not matter.
  for (CameraDriver* d : Enabled())
    if (d->IsActiveAndEnabled()) d->Drive();
}

}  // namespace eng
