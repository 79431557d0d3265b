#pragma once
// Lets the user long-press an object and drag it. The object follows the finger with the offset
// it had from the touch when the press began, seen through the camera that sees the touch at
// the object's own depth; a widget on a screen canvas follows it in canvas units instead.
//
// An object with a 2D body is moved through physics: the body stays dynamic and is driven
// toward the finger by velocity on every fixed step (MovePosition), so the solver keeps it out
// of the ground and walls and it pushes what it meets. A kinematic body would pass through
// static ground and lose its contacts with it. Without a body the node is placed directly.
//
// An object without a dynamic body (placed directly, or kinematic) is swept against the solids
// its layer collides with: it stops at a wall rather than passing into it. Every world object is
// held inside the camera's view, so nothing is carried out of the world. Dropped overlapping a
// solid (something moved onto it, or it began inside one), it glides back to where the drag
// began; a dynamic body dropped in mid-air simply falls.
//
// While dragged the local scale is multiplied by DragScale and, with BringToFront, the sprite
// (or, on a text without one, the text) is drawn at order 1000; both return when the drag ends
// (or is cut short: the finger lost, the component disabled). Enabling adds the recogniser to
// the gesture service, disabling removes it.
#include <memory>
#include <optional>
#include <vector>

#include "actors/DragDir.hpp"
#include "engine/data/Events.hpp"
#include "engine/input/Gesture.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {
class Camera;
class Canvas;
class RectTransform;
class Rigidbody2D;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class DragObjectXY : public eng::Component {
 public:
  static constexpr float kMinimumPressTime = 0.025f;  // s held still before the drag begins
  static constexpr int kFrontSortOrder = 1000;
  // m per fixed step: a body never jumps further (the physics engine would teleport it,
  // through whatever lies between), so a very fast finger is followed at up to 75 m/s.
  static constexpr float kMaxBodyStep = 1.5f;
  // m per fixed step a dragged body still moves into a solid it touches.
  static constexpr float kProbeStep = 0.05f;
  // s for an object dropped inside a solid to glide back to where the drag began.
  static constexpr float kReturnTime = 0.25f;

  std::vector<eng::Handle<eng::Camera>> Cameras;  // empty at enabling: the main camera alone
  bool BringToFront = true;
  float DragScale = 1;
  DragDir dragDir = DragDir::XY;

  std::shared_ptr<eng::LongPressGesture> LongPressGesture;  // made at enabling
  eng::Handle<eng::Rigidbody2D> rigidbody2D;                // looked up at enabling
  eng::Handle<eng::SpriteRenderer> spriteRenderer;          // own node, else the first below it
  int startSortOrder = 0;
  float panZ = 0;                      // depth in front of the camera at the start of the drag, m
  eng::Vec3 panOffset;                 // object position minus the touch's point at the start of the drag
  eng::Handle<eng::RectTransform> rt;  // when the object is a screen widget
  eng::Handle<eng::Canvas> canvas;     // the canvas above the widget

  // Raised with the dragged node.
  eng::NodeEvent DragStarted, DragUpdated, DragEnded;

  bool IsDragging() const { return dragging_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision2D& c) override;
  void OnCollisionExit(const eng::Collision2D& c) override;

  static void Bind(eng::TypeBuilder<DragObjectXY>& b);

 private:
  bool IsWidget() const;
  bool WorldInPlay() const;
  void OnGestureState(eng::Gesture& gesture);
  void BeginDrag(eng::Vec2 screen);
  void UpdateDrag(eng::Vec2 screen);
  void EndDrag();
  void RemoveGesture();
  // The first usable camera of Cameras that sees the screen point, else the first usable one.
  eng::Camera* PickCamera(eng::Vec2 screen) const;
  eng::Vec3 ObjectPosition() const;
  // The touch's point where the object lives: the world at depth panZ, or the widget's parent
  // frame in canvas units.
  eng::Vec3 TouchPoint(eng::Vec2 screen) const;
  // Union of the object's own solid shapes, if it has any.
  std::optional<eng::Rect> OwnBounds() const;
  // `to` limited so that the object's shapes (or, without shapes, its position) stay in the
  // camera's view; an object already partly outside may still come back in.
  eng::Vec2 ClampToView(eng::Vec2 from, eng::Vec2 to) const;
  // `to` limited so that the object's shapes, moved first along x and then along y, stop at the
  // first solid in their way (one they already overlap does not stop them).
  eng::Vec2 SweepAgainstSolids(eng::Vec2 from, eng::Vec2 to) const;
  // Bounds of the solids this object's shapes would collide with, within `area`.
  std::vector<eng::Rect> SolidsNear(eng::Rect area) const;
  bool OverlapsSolid() const;
  void SetFrontOrder(int order);

  eng::Handle<eng::TextMesh> textMesh_;  // drawn in front when there is no sprite
  int startTextOrder_ = 0;
  eng::Vec2 dragStart_;  // where the object was when the drag began
  bool dragging_ = false;
  bool driving_ = false;  // the body is moved toward bodyTarget_ on each fixed step
  eng::Vec2 bodyTarget_;
  struct Contact {
    eng::Handle<eng::Component> other;  // the solid's shape
    eng::Vec2 normal;                   // from it into this object
  };
  std::vector<Contact> contacts_;  // solids the body touches now
};
