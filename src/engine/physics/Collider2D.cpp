/*
 * Turns colliders placed on scene nodes into Box2D shapes and answers point and bounds queries
 * from the same geometry. Each collider computes its outline in world space from its node, and
 * BodyFrame then moves it into the frame of the body's node, which may be an ancestor. Shapes are
 * checked before Box2D sees them, because it asserts on bad ones; CheckLoaded runs the same checks
 * to report problems in loaded data. Enabling attaches a collider to the current PhysicsWorld,
 * disabling detaches it, and a change of geometry while attached goes through Rebuild.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/detail/BodyState.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

// No points give an empty Rect. Otherwise the result is the lower corner followed by width and
// height.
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
  // j trails i by one and starts at the last point, so the closing edge is covered. For an empty
  // outline the subtraction wraps, but the body never runs.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vec2 a = poly[i], b = poly[j];
    // An edge counts when its ends lie on different sides of p's height and it crosses to the
    // right of p. The first test also rules out horizontal edges, which would divide by zero. In a
    // unit square, (0.5, 0.5) has only the side at x = 1 to its right: one flip, so inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// The frame of a body sitting on a node (position and rotation, no scale), worked out once for
// all the points of a shape.
struct BodyFrame {
  explicit BodyFrame(const Node* n) : at(n->Position().xy()), turn(n->Rotation()) {}
  // A world point in this frame.
  b2Vec2 In(Vec2 world) const {
    // Undoes position, then rotation, but not scale, so the scale in the world points ends up in
    // the shape. For an unrotated body at (2, 3), world (5, 4) becomes (3, 1).
    Vec2 local = Rotate(world - at, -turn);
    return {local.x, local.y};
  }
  Vec2 at;
  float turn;
};

// Box2D's own limits for a polygon (b2PolygonShape::Set, ComputeCentroid): corners closer than
// half b2_linearSlop are welded into one, and fewer than three left, a hull of fewer than three
// or an area at or below b2_epsilon is an assert. The area floor here is b2_linearSlop squared,
// far enough above b2_epsilon that float rounding in Box2D cannot cross it.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr double kMinArea = double{b2_linearSlop} * b2_linearSlop;

std::string Metres(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// A sentence fragment, like every problem text here: callers put "the shape" or "shape on" and a
// path in front. An empty string means no problem.
std::string RangeProblem(Vec2 p) {
  return "reaches (" + Metres(p.x) + ", " + Metres(p.y) + "), beyond the physics range of +-" +
         Metres(kMaxPhysicsCoordinate) + " m";
}

// Area of the convex hull (monotone chain), in double.
double HullArea(std::vector<b2Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (double{a.x} - o.x) * (double{b.y} - o.y) - (double{a.y} - o.y) * (double{b.x} - o.x);
  };
  std::vector<b2Vec2> hull(2 * pts.size());
  size_t k = 0;
  // Lower chain, left to right. A point that makes no strict left turn is popped, so collinear
  // points vanish.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper chain, right to left. `lower` stops it from popping the finished lower chain. It ends by
  // adding the first point again, so the sum below needs no wrap-around.
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  double area = 0;
  // Shoelace formula. For (0, 0), (1, 0), (0, 1) the terms are 0, 1 and 0, and half of that is
  // 0.5.
  for (size_t i = 0; i + 1 < k; ++i) area += double{hull[i].x} * hull[i + 1].y - double{hull[i + 1].x} * hull[i].y;
  return std::abs(area) / 2;
}

// The points as Box2D will get them: at most b2_maxPolygonVertices, in the body's frame.
std::vector<b2Vec2> FramePoints(const BodyFrame& frame, const std::vector<Vec2>& world) {
  std::vector<b2Vec2> pts;
  pts.reserve(std::min<size_t>(world.size(), b2_maxPolygonVertices));
  // Points past the limit are cut off the end, not merged or spread out.
  for (size_t i = 0; i < world.size() && i < b2_maxPolygonVertices; ++i) pts.push_back(frame.In(world[i]));
  return pts;
}

// `pts` are FramePoints(frame, world).
std::string PolygonProblem(const BodyFrame& frame, const std::vector<Vec2>& world, const std::vector<b2Vec2>& pts) {
  // The cheap tests come first, and range is settled before any distance or area is computed.
  if (world.size() < 3) return "has fewer than 3 points";
  if (!InPhysicsRange(frame.at)) return "sits on a body that " + RangeProblem(frame.at);
  // Tests all points, including those past the vertex limit that the shape will not use.
  for (Vec2 p : world)
    if (!InPhysicsRange(p)) return RangeProblem(p);
  std::vector<b2Vec2> unique;
  unique.reserve(pts.size());
  // Keeps the first corner of each cluster and compares only with corners already kept, so the
  // count below is what remains after welding.
  for (const b2Vec2& p : pts)
    if (std::none_of(unique.begin(), unique.end(),
                     [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < kWeldDistance * kWeldDistance; }))
      unique.push_back(p);
  if (unique.size() < 3)
    return "is too thin for the physics (corners closer than " + Metres(kWeldDistance) + " m merge)";
  const double area = HullArea(std::move(unique));
  if (area < kMinArea)
    return "has too little area for the physics (" + Metres(area) + " m2, at least " + Metres(kMinArea) + ")";
  return {};
}

// For checks that need only the verdict; PolygonShape calls the other overload to use its points
// again.
std::string PolygonProblem(const Node* node, const std::vector<Vec2>& world) {
  const BodyFrame frame(node);
  return PolygonProblem(frame, world, FramePoints(frame, world));
}

// `node` is the body's node and sets the frame; `owner` is the collider's node and only names it
// in the log. Returns null after logging a problem, otherwise a new shape that the caller takes
// over.
b2Shape* PolygonShape(const Node* node, const std::vector<Vec2>& world, const Node* owner) {
  const BodyFrame frame(node);
  const std::vector<b2Vec2> pts = FramePoints(frame, world);
  if (std::string problem = PolygonProblem(frame, world, pts); !problem.empty()) {
    Log::Error("physics: shape on " + owner->Path() + " " + problem + "; no physics shape made");
    return nullptr;
  }
  // Not a failure: the shape is still made, from the first points only.
  if (world.size() > b2_maxPolygonVertices)
    Log::Error("physics: polygon on " + owner->Path() + " has " + std::to_string(world.size()) +
               " points; the physics shape uses " + std::to_string(b2_maxPolygonVertices));
  auto* shape = new b2PolygonShape;
  shape->Set(pts.data(), static_cast<int32>(pts.size()));  // convex hull of the points
  return shape;
}

}  // namespace

Collider2D::~Collider2D() {
  // state_ is set only while attached, and the world may already be gone when a scene is torn
  // down.
  if (state_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Detach(this);
}

void Collider2D::CheckLoaded(std::vector<std::string>& problems) const {
  // Checks against the node the body would sit on, since the frame affects the result.
  if (std::string problem = ShapeProblem(BodyNode()); !problem.empty()) problems.push_back("the shape " + problem);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Attach(this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Detach(this);
}

void Collider2D::Rebuild() {
  // Without state_ there are no shapes to replace, so a setter has merely stored its value.
  if (state_) PhysicsWorld::Current()->Rebuild(this);
}

void Collider2D::SetTrigger(bool on) {
  isTrigger_ = on;
  // Box2D can change this on a live fixture, so no rebuild is needed, unlike for size or offset.
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  // Box2D contacts that already exist keep the friction they were created with; new ones use this
  // value.
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While attached, the answer is the body actually in use, which may be null. Otherwise the
  // nearest Rigidbody2D wins, starting at the collider's own node and going up.
  if (state_) return state_->rigidbody;
  for (Node* n = node(); n; n = n->Parent())
    if (auto* rb = n->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

Node* Collider2D::BodyNode() const {
  if (state_) return state_->node;
  Rigidbody2D* rb = attachedRigidbody();
  // Without a rigidbody the collider's own node serves as the body's node.
  return rb ? rb->node() : node();
}

Rect Collider2D::Bounds() const {
  // ComputeBounds reads the node without checking, so the test belongs here.
  return node() ? ComputeBounds() : Rect{};
}

// ---- box -------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Rebuild();
}

std::vector<Vec2> BoxCollider2D::WorldPoints() const {
  // Corners go round the outline in order, as InsidePolygon needs. Size (2, 4) with offset (1, 0)
  // gives (0, -2), (2, -2), (2, 2), (0, 2), each then transformed on its own so rotation and
  // uneven scale are followed. Needs a node.
  Vec2 h = size_ * 0.5f;
  const Node* n = node();
  return {n->TransformPoint(Offset() + Vec2(-h.x, -h.y)), n->TransformPoint(Offset() + Vec2(h.x, -h.y)),
          n->TransformPoint(Offset() + Vec2(h.x, h.y)), n->TransformPoint(Offset() + Vec2(-h.x, h.y))};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  // Works from the node's current transform and not from Box2D, so it also answers for a detached
  // collider.
  return node() && InsidePolygon(WorldPoints(), world);
}
Rect BoxCollider2D::ComputeBounds() const {
  return BoundsOf(WorldPoints());
}

void BoxCollider2D::MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const {
  // A rejected shape has been logged already and leaves `out` unchanged.
  if (b2Shape* s = PolygonShape(frame, WorldPoints(), node())) out.push_back(s);
}

std::string BoxCollider2D::ShapeProblem(const Node* frame) const {
  return PolygonProblem(frame, WorldPoints());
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
  // A circle stays a circle under uneven scale by taking the larger axis; abs handles mirroring.
  // Radius 0.5 at scale (2, -3) gives 1.5.
  return radius_ * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  if (!node()) return false;
  float r = WorldRadius();
  Vec2 d = world - WorldCentre();
  // Compares squares to avoid a root; a point exactly on the edge counts as inside.
  return d.Dot(d) <= r * r;
}

Rect CircleCollider2D::ComputeBounds() const {
  Vec2 c = WorldCentre();
  float r = WorldRadius();
  return {c.x - r, c.y - r, 2 * r, 2 * r};
}

// A circle narrower than the weld distance has a mass and inertia that vanish in float, which
// Box2D asserts against; its far edge must stay in range too.
std::string CircleCollider2D::ShapeProblem(const Node* frame) const {
  const float r = WorldRadius();
  const Vec2 c = WorldCentre();
  if (!InPhysicsRange(frame->Position().xy())) return "sits on a body that " + RangeProblem(frame->Position().xy());
  // Written as a negated >= so that a NaN radius is refused as well.
  if (!(r >= kWeldDistance)) return "radius " + Metres(r) + " m is below the physics' " + Metres(kWeldDistance) + " m";
  if (!InPhysicsRange(c + Vec2(r, r)) || !InPhysicsRange(c - Vec2(r, r))) return RangeProblem(c + Vec2(r, r));
  return {};
}

void CircleCollider2D::MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const {
  // Must pass before the shape is made, since Box2D would assert on a bad one later.
  if (std::string problem = ShapeProblem(frame); !problem.empty()) {
    Log::Error("physics: circle on " + node()->Path() + " " + problem + "; no physics shape made");
    return;
  }
  auto* shape = new b2CircleShape;
  shape->m_radius = WorldRadius();
  // The radius already includes the scale, so only the centre needs the body's frame.
  shape->m_p = BodyFrame(frame).In(WorldCentre());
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
  // The offset is added before the transform, so it turns and scales with the node.
  for (Vec2 p : points_) out.push_back(node()->TransformPoint(p + Offset()));
  return out;
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
  // Follows the outline as drawn, concave parts and all points included, while the physics shape
  // is the convex hull of at most b2_maxPolygonVertices points. The two can differ.
  return node() && points_.size() >= 3 && InsidePolygon(WorldPoints(), world);
}
Rect PolygonCollider2D::ComputeBounds() const {
  return BoundsOf(WorldPoints());
}

void PolygonCollider2D::MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const {
  if (b2Shape* s = PolygonShape(frame, WorldPoints(), node())) out.push_back(s);
}

std::string PolygonCollider2D::ShapeProblem(const Node* frame) const {
  return PolygonProblem(frame, WorldPoints());
}

void Collider2D::Bind(TypeBuilder<Collider2D>& b) {
  // Fields are bound to the members, not the setters, so writing one this way triggers no Rebuild.
  b.Field("isTrigger", &Collider2D::isTrigger_)
      // b2Fixture takes no negative density; friction and bounce below 0 have no meaning.
      .Field("friction", &Collider2D::friction_, Range{0})
      .Field("bounciness", &Collider2D::bounciness_, Range{0})
      .Field("density", &Collider2D::density_, Range{0}, "kg/m2")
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
