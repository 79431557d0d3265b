/*
 * Converts between screen and world coordinates for a camera and picks the main one among those
 * enabled. The conversions go through a Camera2D that View builds afresh from the node's position
 * and the current fields, so nothing has to be refreshed when the camera moves. Enabling and
 * disabling keep the shared list that Main searches.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <vector>

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/detail/EnabledList.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() { return EnabledList<Camera>::All(); }

}  // namespace

// The earliest enabled camera marked isMain wins. If none is marked, the earliest enabled one
// stands in, and null means no camera is enabled.
Camera* Camera::Main() {
  for (Camera* c : Enabled())
    if (c->isMain) return c;
  return Enabled().empty() ? nullptr : Enabled().front();
}

Vec2 Camera::ScreenSize() {
  if (RenderSystem* system = RenderSystem::Current(); system && system->Ok()) {
    const SizeI size = system->LogicalSize();
    return {static_cast<float>(size.w), static_cast<float>(size.h)};
  }
  // Without a working render system, callers still get a usable, non-zero size.
  return {1334.f, 750.f};
}

Camera2D Camera::View(Vec2 screen) const {
  Camera2D view;
  view.orthographicSize = orthographicSize;
  view.position = node() ? node()->Position().xy() : Vec2{};
  view.screenSize = screen;
  return view;
}

Vec3 Camera::ScreenToWorld(Vec2 screenPx, float distance) const {
  // The distance counts from the camera's depth: depth -10 and distance 10 give z 0. WorldToScreen
  // subtracts the depth again and returns 10.
  return Vec3(View().ScreenToWorld(screenPx), depth + distance);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  return Vec3(View().WorldToScreen(world.xy()), world.z - depth);
}

Image Camera::RenderToImage(int width, int height) const {
  RenderSystem* system = RenderSystem::Current();
  if (!system) {
    Log::Error("Camera: RenderToImage without a render system");
    return {};
  }
  return system->RenderCameraToImage(*this, width, height);
}

void Camera::OnEnable() {
  EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
  EnabledList<Camera>::Remove(this);
}

Camera::~Camera() {
  // The list holds plain pointers, so a destroyed camera must not remain for Main to find.
  EnabledList<Camera>::Remove(this);
}

void Camera::Bind(TypeBuilder<Camera>& b) {
  b.Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("isMain", &Camera::isMain);
}

}  // namespace eng
