/*
 * Moves the virtual cameras and picks the one whose position and lens get used. Enabled cameras
 * sit in a shared list, which OnEnable joins and both OnDisable and the destructor leave, so it
 * holds no pointer to a destroyed camera. StepAll runs Step on each active one, whether or not it
 * wins, so a camera that takes over later is already in place.
 */
#include "engine/render/FollowCamera.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraConfiner.hpp"
#include "engine/render/CameraDriver.hpp"
#include "engine/scene/detail/EnabledList.hpp"
#include "engine/scene/Node.hpp"

namespace eng {
namespace {

std::vector<FollowCamera*>& Enabled() { return EnabledList<FollowCamera>::All(); }
uint64_t gSerial = 0;

// How far along the gap a damped axis moves in dt: 99% after `damping` seconds, at any frame rate.
float DampFraction(float dt, float damping) {
  // Returns early so a zero damping never divides. With damping 0.25 and dt 1/60, the result is 1
  // - 0.01^0.067, about 0.26 of the gap.
  if (damping <= 0.f) return 1.f;
  return 1.f - std::pow(0.01f, dt / damping);
}

// Per axis, the part of `gap` outside a dead band of half width `half`.
float OutsideDeadzone(float gap, float half) {
  // The result is measured from the band's edge, not its centre: gap 3 with half 1 gives 2, so
  // movement starts from zero as the target leaves the band.
  if (half <= 0.f) return gap;
  if (gap > half) return gap - half;
  if (gap < -half) return gap + half;
  return 0.f;
}

float ScreenAspect() {
  const Vec2 screen = Camera::ScreenSize();
  return screen.y > 0.f ? screen.x / screen.y : 1.f;
}

}  // namespace

void FollowCamera::OnEnable() {
  // Serials only grow, so equal priorities cannot tie in Active: re-enabling a camera puts it
  // ahead of its equals.
  enabledSerial_ = ++gSerial;
  snapNext_ = true;
  EnabledList<FollowCamera>::Add(this);
}

void FollowCamera::OnDisable() {
  EnabledList<FollowCamera>::Remove(this);
}

FollowCamera::~FollowCamera() {
  EnabledList<FollowCamera>::Remove(this);
}

FollowCamera* FollowCamera::Active() {
  FollowCamera* best = nullptr;
  for (FollowCamera* c : Enabled()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->enabledSerial_ > best->enabledSerial_))
      best = c;
  }
  return best;
}

void FollowCamera::SnapToTarget() {
  snapNext_ = true;
}

void FollowCamera::Step(float dt) {
  Node* self = node();
  const Vec3 at = self->Position();
  Vec2 centre = at.xy();
  if (Node* target = follow.Get()) {
    const Vec2 goal = target->Position().xy() + offset;
    if (snapNext_) {
      centre = goal;
    } else {
      const Vec2 gap = goal - centre;
      const Vec2 move{OutsideDeadzone(gap.x, deadzone.x * 0.5f), OutsideDeadzone(gap.y, deadzone.y * 0.5f)};
      centre += move * DampFraction(dt, damping);
    }
    // Cleared only when a target exists, so a camera enabled without one still snaps once it gets
    // one.
    snapNext_ = false;
  }
  if (auto* confiner = self->GetComponent<CameraConfiner>(); confiner && confiner->IsEnabled())
    centre = confiner->Confine(centre, lensOrthoSize, ScreenAspect());
  self->SetPosition(Vec3(centre, at.z));
}

void FollowCamera::StepAll(float dt) {
  // Iterates over a copy, so a camera joining or leaving the list during a step cannot invalidate
  // the loop.
  const std::vector<FollowCamera*> cameras = Enabled();
  for (FollowCamera* c : cameras)
    if (c->IsActiveAndEnabled()) c->Step(dt);
}

// `follow` may stay empty: without a target the camera holds its place (a fixed shot that
// still wins by priority).
void FollowCamera::Bind(TypeBuilder<FollowCamera>& b) {
  b.Field("follow", &FollowCamera::follow)
      .Field("lensOrthoSize", &FollowCamera::lensOrthoSize)
      .Field("damping", &FollowCamera::damping)
      .Field("deadzone", &FollowCamera::deadzone)
      .Field("offset", &FollowCamera::offset)
      .Field("priority", &FollowCamera::priority)
      .Op("SetLensOrthoSize", &FollowCamera::SetLensOrthoSize)
      .Op("SnapToTarget", &FollowCamera::SnapToTarget);
}

}  // namespace eng
