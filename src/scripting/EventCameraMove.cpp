/*
 * Moves the current camera's node to moveToV3 with a linear tween whose length follows from
 * distance and speed. MoveCamera checks the camera and the speed first, and starts nothing if
 * either is unusable.
 */
#include "scripting/EventCameraMove.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCamera.hpp"

void EventCameraMove::MoveCamera() {
  GameCamera* gcam = GameCamera::Instance();
  if (!gcam || !gcam->curCamera) {
    eng::Log::Error("EventCameraMove: no main camera (GameCamera.curCamera)");
    return;
  }
  if (speed <= 0) {
    eng::Log::Error("EventCameraMove on " + node()->Path() + ": speed must be positive");
    return;
  }
  eng::Handle<eng::Node> cam(gcam->curCamera->node());
  // The distance is taken in 3D, so a difference in z also lengthens the glide. From (0, 0, -10)
  // to (6, 0, -10) at speed 3 it takes 2 s.
  float seconds = (moveToV3 - cam->Position()).Length() / speed;
  // Owned by this level object: the glide stops when the level is released.
  eng::Engine::Get()
      .TweenSystem()
      .ToVec3(
          this, [cam] { return cam ? cam->Position() : eng::Vec3{}; },
          [cam](eng::Vec3 v) {
            // The tween belongs to this component, not to the camera, so the camera node may go
            // first; the handle is checked on each access.
            if (cam) cam->SetPosition(v);
          },
          moveToV3, seconds)
      .SetEase(eng::Ease::Linear);
}

void EventCameraMove::Bind(eng::TypeBuilder<EventCameraMove>& b) {
  b.Field("moveToV3", &EventCameraMove::moveToV3)
      .Field("speed", &EventCameraMove::speed)
      .Op("MoveCamera", &EventCameraMove::MoveCamera);
}
