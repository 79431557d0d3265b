/*
 * Start schedules one delayed call, which replaces a single coordinate of the node's position with
 * the camera's border on the chosen side and then adds the offset.
 */
#include "scripting/EventSetDirPosition.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCamera.hpp"

void EventSetDirPosition::Start() {
  Invoke("SetDirPosition", kDelay, [this] { SetDirPosition(); });
}

void EventSetDirPosition::SetDirPosition() {
  // None returns before the write, so not even the offset is applied.
  if (ePosition == EDirection::None) return;
  GameCamera* cam = GameCamera::Instance();
  if (!cam) return;
  eng::Vec3 p = node()->Position();
  switch (ePosition) {
    case EDirection::TOP:
      p.y = cam->BorderTopY();
      break;
    case EDirection::BOTTOM:
      p.y = cam->BorderBottomY();
      break;
    case EDirection::LEFT:
      p.x = cam->BorderLeftX();
      break;
    case EDirection::RIGHT:
      p.x = cam->BorderRightX();
      break;
    case EDirection::None:
      break;
  }
  // The offset covers all axes: at x = 3 with the top border at y = 5, an offset of (1, -2, 0)
  // gives (4, 3).
  node()->SetPosition(p + offset);
}

void EventSetDirPosition::Bind(eng::TypeBuilder<EventSetDirPosition>& b) {
  b.Field("ePosition", &EventSetDirPosition::ePosition).Field("offset", &EventSetDirPosition::offset);
}
