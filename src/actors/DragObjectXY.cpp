#include "actors/DragObjectXY.hpp"

#include "actors/DraggableWidget.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Contact.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

void DragObjectXY::OnEnable() {
  if (Cameras.empty())
    if (eng::Camera* main = eng::Camera::Main()) Cameras.emplace_back(main);

  eng::Node* n = node();
  rigidbody2D = n->GetComponent<eng::Rigidbody2D>();
  eng::SpriteRenderer* sprite = n->GetComponent<eng::SpriteRenderer>();
  if (!sprite) sprite = n->GetComponentInChildren<eng::SpriteRenderer>(true);
  spriteRenderer = sprite;
  if (sprite) startSortOrder = sprite->sortingOrder;
  rt = n->GetComponent<eng::RectTransform>();
  canvas = rt ? n->GetComponentInParent<eng::Canvas>() : nullptr;

  LongPressGesture = std::make_shared<eng::LongPressGesture>(n);
  LongPressGesture->minimumPressDuration = kMinimumPressTime;
  // The recogniser may outlive this component in the service for a moment; the handle keeps a
  // late notice from reaching a destroyed component.
  eng::Handle<DragObjectXY> self(this);
  LongPressGesture->AddStateListener([self](eng::Gesture& g) {
    if (self) self->OnGestureState(g);
  });
  LongPressGesture->SetScreenToWorld([self](eng::Vec2 screen) {
    eng::Camera* cam = self ? self->PickCamera(screen) : nullptr;
    return cam ? cam->ScreenToWorld(screen, -cam->depth).xy() : screen;
  });
  // Touches on a widget are the canvas's; the widget's own rectangle decides.
  if (IsWidget())
    LongPressGesture->SetTouchFilter([self](const eng::Touch& t) {
      return self && self->rt && self->rt->ContainsScreenPoint(t.position);
    });

  eng::InputSystem* input = eng::InputSystem::Current();
  if (!input) {
    eng::Log::ErrorS("DragObjectXY on ", n->Path(), ": no input system, the object cannot be dragged");
    return;
  }
  input->Gestures().Add(LongPressGesture);
}

void DragObjectXY::OnDisable() {
  if (dragging_) EndDrag();
  RemoveGesture();
}

void DragObjectXY::RemoveGesture() {
  if (!LongPressGesture) return;
  if (eng::InputSystem* input = eng::InputSystem::Current()) input->Gestures().Remove(LongPressGesture.get());
  LongPressGesture.reset();
}

bool DragObjectXY::IsWidget() const {
  return rt && canvas;
}

eng::Camera* DragObjectXY::PickCamera(eng::Vec2 screen) const {
  const eng::Vec2 size = eng::Camera::ScreenSize();
  const bool onScreen = screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
  eng::Camera* fallback = nullptr;
  for (const auto& h : Cameras) {
    eng::Camera* cam = h.Get();
    if (!cam || !cam->IsActiveAndEnabled()) continue;
    // Every camera draws the whole screen, so the first one sees any point on it.
    if (onScreen) return cam;
    if (!fallback) fallback = cam;
  }
  return fallback;
}

eng::Vec3 DragObjectXY::ObjectPosition() const {
  return IsWidget() ? eng::Vec3(rt->anchoredPosition) : node()->Position();
}

eng::Vec3 DragObjectXY::TouchPoint(eng::Vec2 screen) const {
  if (IsWidget()) {
    const eng::Vec2 px = DraggableWidget::ParentPixelScale(*rt);
    return {px.x != 0 ? screen.x / px.x : 0.f, px.y != 0 ? screen.y / px.y : 0.f, 0};
  }
  eng::Camera* cam = PickCamera(screen);
  return cam ? cam->ScreenToWorld(screen, panZ) : eng::Vec3(screen);
}

void DragObjectXY::OnGestureState(eng::Gesture& gesture) {
  switch (gesture.State()) {
    case eng::GestureState::Began:
      BeginDrag(gesture.ScreenPosition());
      break;
    case eng::GestureState::Changed:
      if (dragging_) UpdateDrag(gesture.ScreenPosition());
      break;
    case eng::GestureState::Ended:
    case eng::GestureState::Cancelled:
      // A cut-short drag ends like a finished one, or the object stays enlarged in front.
      if (dragging_) EndDrag();
      break;
    default:
      break;
  }
}

void DragObjectXY::BeginDrag(eng::Vec2 screen) {
  dragging_ = true;
  if (BringToFront && spriteRenderer) spriteRenderer->sortingOrder = kFrontSortOrder;
  if (DragScale != 0) node()->SetLocalScale(node()->LocalScale() * DragScale);
  const eng::Vec3 pos = ObjectPosition();
  eng::Camera* cam = IsWidget() ? nullptr : PickCamera(screen);
  panZ = cam ? cam->WorldToScreen(pos).z : 0;
  panOffset = pos - TouchPoint(screen);
  if (eng::Rigidbody2D* body = rigidbody2D.Get(); body && !IsWidget() && body->IsSimulated()) {
    // Held where it is from the start; dropped later from rest, not flung.
    body->SetVelocity({0, 0});
    bodyTarget_ = pos.xy();
    driving_ = true;
  }
  DragStarted.Invoke(node());
}

void DragObjectXY::UpdateDrag(eng::Vec2 screen) {
  const eng::Vec3 target = TouchPoint(screen) + panOffset;
  if (IsWidget()) {
    rt->anchoredPosition = LockToDragDir(dragDir, rt->anchoredPosition, target.xy());
  } else if (eng::Rigidbody2D* body = rigidbody2D.Get(); body && body->IsSimulated()) {
    bodyTarget_ = LockToDragDir(dragDir, body->Position(), target.xy());
    driving_ = true;
  } else {
    const eng::Vec3 p = node()->Position();
    node()->SetPosition(eng::Vec3(LockToDragDir(dragDir, p.xy(), target.xy()), p.z));
  }
  DragUpdated.Invoke(node());
}

void DragObjectXY::EndDrag() {
  dragging_ = false;
  driving_ = false;
  if (DragScale != 0) node()->SetLocalScale(node()->LocalScale() * (1 / DragScale));
  if (spriteRenderer && BringToFront) spriteRenderer->sortingOrder = startSortOrder;
  DragEnded.Invoke(node());
}

void DragObjectXY::OnCollisionEnter(const eng::Collision2D& c) {
  if (c.isZone || !c.otherCollider) return;
  OnCollisionExit(c);
  contacts_.push_back({c.otherCollider, c.normal});
}

void DragObjectXY::OnCollisionExit(const eng::Collision2D& c) {
  std::erase_if(contacts_, [&](const Contact& k) { return !k.other || k.other == c.otherCollider; });
}

void DragObjectXY::FixedUpdate() {
  if (!driving_) return;
  eng::Rigidbody2D* body = rigidbody2D.Get();
  if (!body || !body->IsSimulated() || body->BodyType() == eng::ERigidbodyType::Static) return;
  const eng::Vec2 from = body->Position();
  // Locked again against where the body is now: pushed up by the ground, it stays up.
  eng::Vec2 step = LockToDragDir(dragDir, from, bodyTarget_) - from;
  // A finger below the ground would press the body onto it so hard that friction stops all
  // sliding. Toward a solid it touches the body only feels its way on, a little per step, and
  // slides along it with the finger.
  for (const Contact& k : contacts_) {
    if (!k.other) continue;
    const float into = -(step.x * k.normal.x + step.y * k.normal.y);
    if (into > kProbeStep) step = step + k.normal * (into - kProbeStep);
  }
  if (float len = step.Length(); len > kMaxBodyStep) step = step * (kMaxBodyStep / len);
  eng::Vec2 aim = from + step;
  // The step adds gravity to the velocity before it moves the body; aim above by as much so a
  // body under a still finger holds still.
  if (body->BodyType() == eng::ERigidbodyType::Dynamic)
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::Current()) {
      const float dt = eng::Time::FixedDelta();
      aim = aim - world->Gravity() * (body->GravityScale() * dt * dt);
    }
  body->MovePosition(aim);
}

void DragObjectXY::Bind(eng::TypeBuilder<DragObjectXY>& b) {
  b.Field("Cameras", &DragObjectXY::Cameras)
      .Field("BringToFront", &DragObjectXY::BringToFront)
      .Field("DragScale", &DragObjectXY::DragScale)
      .Field("dragDir", &DragObjectXY::dragDir)
      .Field("DragStarted", &DragObjectXY::DragStarted)
      .Field("DragUpdated", &DragObjectXY::DragUpdated)
      .Field("DragEnded", &DragObjectXY::DragEnded)
      .Property("isDragging", &DragObjectXY::IsDragging);
}
