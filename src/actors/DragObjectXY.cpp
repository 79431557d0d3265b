#include "actors/DragObjectXY.hpp"

#include <algorithm>
#include <cmath>

#include "actors/DraggableWidget.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/scene/Contact.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameCtrl.hpp"

void DragObjectXY::OnEnable() {
  if (Cameras.empty())
    if (eng::Camera* main = eng::Camera::Main()) Cameras.emplace_back(main);

  eng::Node* n = node();
  rigidbody2D = n->GetComponent<eng::Rigidbody2D>();
  eng::SpriteRenderer* sprite = n->GetComponent<eng::SpriteRenderer>();
  if (!sprite) sprite = n->GetComponentInChildren<eng::SpriteRenderer>(true);
  spriteRenderer = sprite;
  if (sprite) startSortOrder = sprite->sortingOrder;
  textMesh_ = sprite ? nullptr : n->GetComponent<eng::TextMesh>();
  if (textMesh_) startTextOrder_ = textMesh_->sortingOrder;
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

// Outside play (paused, on the hint or result screen) the world is not the player's to move.
bool DragObjectXY::WorldInPlay() const {
  if (IsWidget()) return true;
  const GameCtrl* game = GameCtrl::StoredInstance();
  return !game || game->gameState == EGameState::Play;
}

void DragObjectXY::OnGestureState(eng::Gesture& gesture) {
  switch (gesture.State()) {
    case eng::GestureState::Began:
      if (WorldInPlay()) BeginDrag(gesture.ScreenPosition());
      break;
    case eng::GestureState::Changed:
      // A screen opened over the level mid-drag lets go of the object.
      if (dragging_ && !WorldInPlay()) EndDrag();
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
  if (BringToFront) SetFrontOrder(kFrontSortOrder);
  if (DragScale != 0) node()->SetLocalScale(node()->LocalScale() * DragScale);
  const eng::Vec3 pos = ObjectPosition();
  eng::Camera* cam = IsWidget() ? nullptr : PickCamera(screen);
  panZ = cam ? cam->WorldToScreen(pos).z : 0;
  panOffset = pos - TouchPoint(screen);
  dragStart_ = pos.xy();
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
    bodyTarget_ = ClampToView(body->Position(), LockToDragDir(dragDir, body->Position(), target.xy()));
    driving_ = true;
  } else {
    const eng::Vec3 p = node()->Position();
    const eng::Vec2 to = ClampToView(p.xy(), LockToDragDir(dragDir, p.xy(), target.xy()));
    node()->SetPosition(eng::Vec3(SweepAgainstSolids(p.xy(), to), p.z));
  }
  DragUpdated.Invoke(node());
}

void DragObjectXY::EndDrag() {
  dragging_ = false;
  driving_ = false;
  if (DragScale != 0) node()->SetLocalScale(node()->LocalScale() * (1 / DragScale));
  if (BringToFront) SetFrontOrder(-1);
  eng::Rigidbody2D* body = rigidbody2D.Get();
  const bool dynamic = body && body->IsSimulated() && body->BodyType() == eng::ERigidbodyType::Dynamic;
  if (!IsWidget() && !dynamic && OverlapsSolid()) {
    const eng::Vec3 p = node()->Position();
    eng::TweenMove(node(), {dragStart_, p.z}, kReturnTime);
  }
  DragEnded.Invoke(node());
}

// `order` < 0 puts back the orders read at enabling.
void DragObjectXY::SetFrontOrder(int order) {
  if (spriteRenderer) spriteRenderer->sortingOrder = order < 0 ? startSortOrder : order;
  else if (textMesh_) textMesh_->sortingOrder = order < 0 ? startTextOrder_ : order;
}

std::optional<eng::Rect> DragObjectXY::OwnBounds() const {
  std::optional<eng::Rect> out;
  for (eng::Collider2D* c : node()->GetComponents<eng::Collider2D>()) {
    if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
    const eng::Rect b = c->Bounds();
    if (!out) {
      out = b;
      continue;
    }
    const float x0 = std::min(out->x, b.x), y0 = std::min(out->y, b.y);
    const float x1 = std::max(out->x + out->w, b.x + b.w), y1 = std::max(out->y + out->h, b.y + b.h);
    out = eng::Rect{x0, y0, x1 - x0, y1 - y0};
  }
  return out;
}

eng::Vec2 DragObjectXY::ClampToView(eng::Vec2 from, eng::Vec2 to) const {
  const eng::Vec2 size = eng::Camera::ScreenSize();
  eng::Camera* cam = PickCamera(size * 0.5f);
  if (!cam) return to;
  const eng::Vec3 a = cam->ScreenToWorld({0, 0}, panZ), b = cam->ScreenToWorld(size, panZ);
  const eng::Vec2 viewMin{std::min(a.x, b.x), std::min(a.y, b.y)}, viewMax{std::max(a.x, b.x), std::max(a.y, b.y)};
  // The shapes' extent around the position: a shape reaching 0.5 m left of it keeps the
  // position 0.5 m inside the left edge.
  eng::Vec2 lo{0, 0}, hi{0, 0};
  if (auto bounds = OwnBounds()) {
    lo = eng::Vec2{bounds->x, bounds->y} - from;
    hi = eng::Vec2{bounds->x + bounds->w, bounds->y + bounds->h} - from;
  }
  auto clamp = [](float v, float from, float min, float max) {
    if (max < min) return from;  // larger than the view: stays as it is
    return std::clamp(v, std::min(min, from), std::max(max, from));
  };
  return {clamp(to.x, from.x, viewMin.x - lo.x, viewMax.x - hi.x),
          clamp(to.y, from.y, viewMin.y - lo.y, viewMax.y - hi.y)};
}

std::vector<eng::Rect> DragObjectXY::SolidsNear(eng::Rect area) const {
  std::vector<eng::Rect> out;
  eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
  if (!world) return out;
  const eng::Vec2 centre{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
  const float radius = 0.5f * std::sqrt(area.w * area.w + area.h * area.h) + 0.01f;
  const int layer = node()->Layer();
  for (eng::Collider2D* c : world->OverlapCircleAll(centre, radius)) {
    if (c->IsTrigger() || !c->IsActiveAndEnabled()) continue;
    const eng::Node* owner = c->node();
    if (owner == node() || c->BodyNode() == node()) continue;
    if (!world->Collides(layer, owner->Layer())) continue;
    out.push_back(c->Bounds());
  }
  return out;
}

namespace {
constexpr float kTouchSlack = 1e-4f;  // m: shapes this close count as touching, not overlapping

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w - kTouchSlack && b.x < a.x + a.w - kTouchSlack && a.y < b.y + b.h - kTouchSlack &&
         b.y < a.y + a.h - kTouchSlack;
}
}  // namespace

eng::Vec2 DragObjectXY::SweepAgainstSolids(eng::Vec2 from, eng::Vec2 to) const {
  auto bounds = OwnBounds();
  if (!bounds) return to;
  eng::Rect box = *bounds;
  const eng::Vec2 d = to - from;
  eng::Rect area = box;
  area.x = std::min(box.x, box.x + d.x);
  area.y = std::min(box.y, box.y + d.y);
  area.w = box.w + std::fabs(d.x);
  area.h = box.h + std::fabs(d.y);
  std::vector<eng::Rect> solids = SolidsNear(area);
  std::erase_if(solids, [&](const eng::Rect& s) { return Overlap(box, s); });
  // One axis at a time, so an object pushed at a wall slantwise slides along it.
  float dx = d.x;
  for (const eng::Rect& s : solids) {
    if (!(box.y < s.y + s.h - kTouchSlack && s.y < box.y + box.h - kTouchSlack)) continue;
    if (dx > 0 && box.x + box.w <= s.x + kTouchSlack) dx = std::min(dx, std::max(0.f, s.x - (box.x + box.w)));
    if (dx < 0 && box.x >= s.x + s.w - kTouchSlack) dx = std::max(dx, std::min(0.f, s.x + s.w - box.x));
  }
  box.x += dx;
  float dy = d.y;
  for (const eng::Rect& s : solids) {
    if (!(box.x < s.x + s.w - kTouchSlack && s.x < box.x + box.w - kTouchSlack)) continue;
    if (dy > 0 && box.y + box.h <= s.y + kTouchSlack) dy = std::min(dy, std::max(0.f, s.y - (box.y + box.h)));
    if (dy < 0 && box.y >= s.y + s.h - kTouchSlack) dy = std::max(dy, std::min(0.f, s.y + s.h - box.y));
  }
  return from + eng::Vec2{dx, dy};
}

bool DragObjectXY::OverlapsSolid() const {
  auto bounds = OwnBounds();
  if (!bounds) return false;
  for (const eng::Rect& s : SolidsNear(*bounds))
    if (Overlap(*bounds, s)) return true;
  return false;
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
  if (dragging_ && !WorldInPlay()) EndDrag();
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
  // A kinematic body meets no static solid in the physics; it is stopped here instead.
  if (body->BodyType() == eng::ERigidbodyType::Kinematic) {
    aim = SweepAgainstSolids(from, aim);
  }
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
