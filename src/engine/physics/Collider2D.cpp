#include "engine/physics/Collider2D.hpp"

#include <algorithm>

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/BodyState.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

Rect BoundsOf(const std::vector<Vec2>& pts) {
  if (pts.empty()) return {};
  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Even-odd rule, so concave outlines work too.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// World points into the frame of a body sitting on `frame` (position and rotation, no scale).
b2Vec2 InFrame(const Node* frame, Vec2 world) {
  Vec2 local = Rotate(world - frame->Position().xy(), -frame->Rotation());
  return {local.x, local.y};
}

float SignedArea(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    a += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  return a / 2;
}

b2Shape* PolygonShape(const Node* frame, const std::vector<Vec2>& world, const Node* owner) {
  if (world.size() < 3 || std::abs(SignedArea(world)) < 1e-6f) {
    Log::Error("physics: shape on " + owner->Path() + " has no area; no physics shape made");
    return nullptr;
  }
  size_t n = world.size();
  if (n > b2_maxPolygonVertices) {
    Log::Error("physics: polygon on " + owner->Path() + " has " + std::to_string(n) +
               " points; the physics shape uses " + std::to_string(b2_maxPolygonVertices));
    n = b2_maxPolygonVertices;
  }
  b2Vec2 pts[b2_maxPolygonVertices];
  for (size_t i = 0; i < n; ++i) pts[i] = InFrame(frame, world[i]);
  auto* shape = new b2PolygonShape;
  shape->Set(pts, static_cast<int32>(n));  // convex hull of the points
  return shape;
}

}  // namespace

Collider2D::~Collider2D() {
  if (state_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Detach(this);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Attach(this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Detach(this);
}

void Collider2D::Rebuild() {
  if (state_) PhysicsWorld::Current()->Rebuild(this);
}

void Collider2D::SetTrigger(bool on) {
  isTrigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (state_) return state_->rigidbody;
  for (Node* n = node(); n; n = n->Parent())
    if (auto* rb = n->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

Node* Collider2D::BodyNode() const {
  if (state_) return state_->node;
  Rigidbody2D* rb = attachedRigidbody();
  return rb ? rb->node() : node();
}

Rect Collider2D::Bounds() const {
  return node() ? ComputeBounds() : Rect{};
}

// ---- box -------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Rebuild();
}

std::vector<Vec2> BoxCollider2D::WorldPoints() const {
  Vec2 h = size_ * 0.5f;
  const Node* n = node();
  return {n->TransformPoint(Offset() + Vec2(-h.x, -h.y)), n->TransformPoint(Offset() + Vec2(h.x, -h.y)),
          n->TransformPoint(Offset() + Vec2(h.x, h.y)), n->TransformPoint(Offset() + Vec2(-h.x, h.y))};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  return node() && InsidePolygon(WorldPoints(), world);
}
Rect BoxCollider2D::ComputeBounds() const {
  return BoundsOf(WorldPoints());
}

void BoxCollider2D::MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const {
  if (b2Shape* s = PolygonShape(frame, WorldPoints(), node())) out.push_back(s);
}

// ---- circle ----------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Rebuild();
}

Vec2 CircleCollider2D::WorldCentre() const {
  return node()->TransformPoint(Offset());
}

float CircleCollider2D::WorldRadius() const {
  Vec2 s = node()->LossyScale();
  return radius_ * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  if (!node()) return false;
  float r = WorldRadius();
  Vec2 d = world - WorldCentre();
  return d.Dot(d) <= r * r;
}

Rect CircleCollider2D::ComputeBounds() const {
  Vec2 c = WorldCentre();
  float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

void CircleCollider2D::MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const {
  float r = WorldRadius();
  if (r <= 0) {
    Log::Error("physics: circle on " + node()->Path() + " has no radius; no physics shape made");
    return;
  }
  auto* shape = new b2CircleShape;
  shape->m_radius = r;
  shape->m_p = InFrame(frame, WorldCentre());
  out.push_back(shape);
}

// ---- polygon ---------------------------------------------------------------------------

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

std::vector<Vec2> PolygonCollider2D::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(points_.size());
  for (Vec2 p : points_) out.push_back(node()->TransformPoint(p + Offset()));
  return out;
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
  return node() && points_.size() >= 3 && InsidePolygon(WorldPoints(), world);
}
Rect PolygonCollider2D::ComputeBounds() const {
  return BoundsOf(WorldPoints());
}

void PolygonCollider2D::MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const {
  if (b2Shape* s = PolygonShape(frame, WorldPoints(), node())) out.push_back(s);
}

void Collider2D::Bind(TypeBuilder<Collider2D>& b) {
  b.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("friction", &Collider2D::friction_)
      .Field("bounciness", &Collider2D::bounciness_)
      .Field("density", &Collider2D::density_)
      .Field("offset", &Collider2D::offset_);
}

void BoxCollider2D::Bind(TypeBuilder<BoxCollider2D>& b) {
  b.Field("size", &BoxCollider2D::size_);
}

void CircleCollider2D::Bind(TypeBuilder<CircleCollider2D>& b) {
  b.Field("radius", &CircleCollider2D::radius_);
}

void PolygonCollider2D::Bind(TypeBuilder<PolygonCollider2D>& b) {
  b.Field("points", &PolygonCollider2D::points_);
}

}  // namespace eng
