/*
 * Keeps a Box2D world and the node tree in step. FixedStep pushes nodes that code has moved into
 * their bodies, steps the world, writes the new poses back, and then hands the contact events
 * queued during the step to the components. A BodyState ties a node, its optional Rigidbody2D and
 * its b2Body together; colliders point at the state and hold its fixtures. Changes to bodies and
 * shapes are refused while the world is locked, which is why contacts are queued rather than
 * delivered from inside the step. PoseForDrawing and EndPoseForDrawing must bracket drawing,
 * because a drawn pose left on a node would look like a move to the next FixedStep.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/physics/detail/BodyState.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

// A copy of what a contact showed when it began or ended, since the b2Contact may be gone by
// delivery. The colliders are handles, so one destroyed in between is found as null.
struct ContactEvent {
  bool begin = true;
  bool zone = false;
  Handle<Collider2D> a, b;
  Vec2 normal;  // from A into B
  Vec2 point;
  Vec2 velocityA, velocityB;
};

// A body's node is nearly always a top-level node under a scene root that never moves (at the
// origin, unturned, unscaled): its world pose is then its local one, read and written without
// going through the parent's turn and scale, for every body at every step. Exact: the general
// path gives the same values for such a parent.
bool UnderPlainRoot(const Node* n) {
  // The comparisons are exact, so a parent that is even slightly moved takes the general path. A
  // parent with a parent of its own does not count either, whatever its local values, because its
  // ancestors could move it.
  const Node* p = n->Parent();
  return !p || (!p->Parent() && p->LocalPosition() == Vec3{} && p->LocalRotation() == 0.f &&
                p->LocalScale() == Vec3{1.f, 1.f, 1.f});
}

// `plain` must come from UnderPlainRoot for the same node; callers work it out once and use it for
// both position and rotation.
Vec3 WorldPosition(const Node* n, bool plain) {
  return plain ? n->LocalPosition() : n->Position();
}

float WorldRotation(const Node* n, bool plain) {
  return plain ? n->LocalRotation() : n->Rotation();
}

// AttachTo stores the collider in the fixture's user data; without that the filter, the contact
// events and the queries could not find their collider.
Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Collected during the step; Box2D forbids changing the world inside these calls.
class ContactQueue : public b2ContactListener {
 public:
  std::vector<ContactEvent> events;

  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }

 private:
  // Also runs outside the step: destroying a fixture or disabling a body ends its touching
  // contacts at once, and those events wait for the next DeliverContacts.
  void Record(b2Contact* c, bool begin) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ContactEvent e;
    e.begin = begin;
    e.zone = fa->IsSensor() || fb->IsSensor();
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    // Sensors have no manifold, and a contact that ended by separating has no points left. Such
    // events keep a zero normal and point and carry the velocities of the bodies' centres.
    if (!e.zone && c->GetManifold()->pointCount > 0) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.normal = FromB2(wm.normal);
      e.point = FromB2(wm.points[0]);
      // Velocity at the contact point includes spin: a body turning at 2 rad/s and touched 0.5 m
      // from its centre adds 1 m/s. At a begin, the solver has not yet answered the contact, so
      // these are the approach velocities.
      e.velocityA = FromB2(ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
      e.velocityB = FromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]));
    } else {
      e.velocityA = FromB2(ba->GetLinearVelocity());
      e.velocityB = FromB2(bb->GetLinearVelocity());
    }
    events.push_back(e);
  }
};

b2BodyType BodyTypeToB2(ERigidbodyType t) {
  switch (t) {
    case ERigidbodyType::Kinematic:
      return b2_kinematicBody;
    case ERigidbodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// Out-of-range layers become layer 0, not the nearest valid one: both -1 and 40 give 0.
int ClampLayer(int layer) {
  return layer >= 0 && layer < 32 ? layer : 0;
}

bool InLayerMask(const Collider2D* c, LayerMask mask) {
  return mask.Contains(ClampLayer(c->node()->Layer()));
}

}  // namespace

// Box2D 2.4's filter bits are 16 wide and our layers number 32, so pairs are filtered here, by
// the layer matrix, rather than by category bits.
class LayerFilter : public b2ContactFilter {
 public:
  // Points at the matrix inside Impl's settings, so a change there applies to new pairs at once;
  // pairs that already have a contact need Refilter.
  explicit LayerFilter(const CollisionMatrix* m) : matrix_(m) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return matrix_->Collides(ClampLayer(ColliderOf(a)->node()->Layer()),
                             ClampLayer(ColliderOf(b)->node()->Layer()));
  }

 private:
  const CollisionMatrix* matrix_;
};

// Owns the Box2D world and the states of its bodies. Member order matters: `settings` is built
// before `world` and `filter`, which read it.
struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& s)
      : settings(s), world(b2Vec2(s.gravity.x, s.gravity.y)), filter(&settings.matrix) {
    world.SetContactListener(&contacts);
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(s.allowSleep);
  }
  PhysicsSettings settings;
  b2World world;
  ContactQueue contacts;
  LayerFilter filter;
  // Held by pointer so that a BodyState keeps its address as the vector grows; bodies, rigidbodies
  // and colliders keep raw pointers to it.
  std::vector<std::unique_ptr<BodyState>> bodies;
  // States without a rigidbody, one per node, shared by the static colliders on that node.
  // DropState removes the entry together with the state.
  std::unordered_map<const Node*, BodyState*> staticByNode;
  std::vector<RaycastHit2D> scratch;  // reused by every ray cast
  bool delivering = false;

  // Null, with a line in the log, for a body Box2D cannot take (where only the world
  // transform shows it: the template's own check passed).
  BodyState* NewState(Node* node, Rigidbody2D* rb, b2BodyDef& def) {
    // The damping tests are written as !(x >= 0) so that NaN is refused too; x < 0 would let it
    // through.
    const Vec2 at = node->Position().xy();
    if (!InPhysicsRange(at) || !std::isfinite(node->Rotation()) || !def.linearVelocity.IsValid() ||
        !(def.linearDamping >= 0) || !(def.angularDamping >= 0)) {
      char where[64];
      std::snprintf(where, sizeof where, "(%.4g, %.4g)", at.x, at.y);
      Log::Error("physics: body on " + node->Path() + " at " + where + " is beyond the physics range of +-" + std::to_string(static_cast<int>(kMaxPhysicsCoordinate)) +
                 " m or has a value it cannot take; no body made");
      return nullptr;
    }
    auto s = std::make_unique<BodyState>();
    s->node = node;
    s->rigidbody = rb;
    // Starting from the node's own pose means the first PushTransform sees no move.
    s->syncedPosition = node->Position().xy();
    s->syncedRotation = node->Rotation();
    def.position = eng::ToB2(s->syncedPosition);
    // Nodes hold degrees, Box2D radians: 90 becomes about 1.5708.
    def.angle = s->syncedRotation * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(s.get());
    s->body = world.CreateBody(&def);
    bodies.push_back(std::move(s));
    return bodies.back().get();
  }

  // Frees `s`, so callers must first clear the pointers to it in the rigidbody and the colliders.
  // Destroying the body ends its touching contacts, and Record makes handles from their colliders,
  // which must therefore still be alive.
  void DropState(BodyState* s) {
    world.DestroyBody(s->body);
    if (!s->rigidbody) staticByNode.erase(s->node);
    std::erase_if(bodies, [s](auto& p) { return p.get() == s; });
  }

  // A refused change is dropped, not deferred. Contact callbacks run after the step, when the
  // world is unlocked, so they may add and remove bodies.
  bool Unlocked(const char* what) {
    if (!world.IsLocked()) return true;
    Log::Error(std::string("physics: ") + what + " during the physics step is ignored");
    return false;
  }

  // Replaces the mass Box2D derived from the densities and scales the inertia by the same ratio: 2
  // kg with inertia 0.5, set to 6 kg, gets 1.5. A mass_ of 0 or less leaves the body's mass alone.
  // It must run again after fixtures change, because Box2D then recomputes the mass.
  void ApplyMass(BodyState* s) {
    Rigidbody2D* rb = s->rigidbody;
    if (!rb || rb->mass_ <= 0 || s->body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    s->body->GetMassData(&md);
    if (md.mass > 0) md.I *= rb->mass_ / md.mass;
    md.mass = rb->mass_;
    s->body->SetMassData(&md);
  }

  // Puts the body where its node is, when code has moved the node since the last sync.
  void PushTransform(BodyState* s, bool force) {
    const bool plain = UnderPlainRoot(s->node);
    Vec2 p = WorldPosition(s->node, plain).xy();
    float r = WorldRotation(s->node, plain);
    if (!force && p == s->syncedPosition && r == s->syncedRotation) return;
    // Recorded even if the pose is refused below, so that the same bad pose is not logged again at
    // the next step.
    s->syncedPosition = p;
    s->syncedRotation = r;
    if (!InPhysicsRange(p) || !std::isfinite(r)) {
      Log::Error("physics: " + s->node->Path() + " was moved beyond the physics range; its body stays where it was");
      return;
    }
    s->body->SetTransform(eng::ToB2(p), r * kDegToRad);
    s->body->SetAwake(true);
    // A static body does not wake what rests on it by itself.
    for (b2ContactEdge* ce = s->body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
  }

  // The collider must not be attached already, or its old fixtures would be mixed with the new
  // ones.
  void AttachTo(Collider2D* c, BodyState* s) {
    std::vector<b2Shape*> shapes;
    c->MakeShapes(s->node, shapes);
    for (b2Shape* shape : shapes) {
      b2FixtureDef fd;
      fd.shape = shape;
      fd.density = c->density_;
      fd.friction = c->friction_;
      fd.restitution = c->bounciness_;
      fd.isSensor = c->isTrigger_;
      fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
      // CreateFixture copies the shape, so the one MakeShapes allocated is deleted here.
      c->fixtures_.push_back(s->body->CreateFixture(&fd));
      delete shape;
    }
    c->state_ = s;
    // Remembered so that FixedStep can notice a later change of the node's layer.
    c->filterLayer_ = ClampLayer(c->node()->Layer());
    s->colliders.push_back(c);
    ApplyMass(s);
  }

  // Removes the collider's fixtures; a static body left without shapes goes too.
  void DetachFrom(Collider2D* c) {
    // May free the state: a caller can go on using it only if it has a rigidbody or another
    // collider.
    BodyState* s = c->state_;
    if (!s) return;
    for (b2Fixture* f : c->fixtures_) s->body->DestroyFixture(f);
    c->fixtures_.clear();
    c->state_ = nullptr;
    std::erase(s->colliders, c);
    if (!s->rigidbody && s->colliders.empty())
      DropState(s);
    else
      ApplyMass(s);
  }
};

PhysicsWorld::PhysicsWorld() : PhysicsWorld(PhysicsSettings::LoadProject()) {}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
  if (std::abs(settings.fixedStep - Time::kFixedDelta) > 1e-6f)
    Log::Error("physics: fixedStep " + std::to_string(settings.fixedStep) +
               " differs from the frame loop's " + std::to_string(Time::kFixedDelta) +
               "; the frame loop's step is used");
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world (a detached tree held by a test): cut their links.
  for (auto& s : impl_->bodies) {
    if (s->rigidbody) s->rigidbody->state_ = nullptr;
    for (Collider2D* c : s->colliders) {
      c->state_ = nullptr;
      c->fixtures_.clear();
    }
  }
  // `contacts` is declared after `world` and so is destroyed before it; the world must not keep a
  // pointer to it.
  impl_->world.SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* e = Engine::Instance();
  return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

const PhysicsSettings& PhysicsWorld::Settings() const {
  return impl_->settings;
}
Vec2 PhysicsWorld::Gravity() const {
  return FromB2(impl_->world.GetGravity());
}
// Box2D does not wake sleeping bodies for this; the new gravity acts on them once something else
// wakes them.
void PhysicsWorld::SetGravity(Vec2 g) {
  impl_->settings.gravity = g;
  impl_->world.SetGravity(eng::ToB2(g));
}
bool PhysicsWorld::Collides(int a, int b) const {
  return impl_->settings.matrix.Collides(a, b);
}

void PhysicsWorld::SetCollides(int a, int b, bool on) {
  impl_->settings.matrix.SetCollides(a, b, on);
  // Refilter makes Box2D test existing contacts against the matrix again and look for new pairs.
  // Without it, bodies already touching would go on as before.
  for (auto& s : impl_->bodies)
    for (b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

size_t PhysicsWorld::BodyCount() const {
  return impl_->bodies.size();
}
// During delivery this still counts events already handed out, as the queue is cleared at the end
// of the pass.
size_t PhysicsWorld::PendingContactEvents() const {
  return impl_->contacts.events.size();
}

// ---- bodies and shapes -----------------------------------------------------------------

namespace {

// The nearest enabled rigidbody on the collider's node or above.
Rigidbody2D* OwnerOf(const Collider2D* c) {
  for (Node* n = c->node(); n; n = n->Parent())
    if (auto* rb = n->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

}  // namespace

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  // The rigidbody must already be active and enabled: OwnerOf passes over a disabled one, and no
  // shape would move to the new body. A second call does nothing.
  if (rb->state_ || !impl_->Unlocked("adding a body")) return;
  b2BodyDef def;
  def.type = BodyTypeToB2(rb->bodyType_);
  def.linearVelocity = eng::ToB2(rb->velocity_);
  def.gravityScale = rb->gravityScale_;
  def.linearDamping = rb->linearDamping_;
  def.angularDamping = rb->angularDamping_;
  def.fixedRotation = rb->fixedRotation_;
  rb->state_ = impl_->NewState(rb->node(), rb, def);
  if (!rb->state_) return;
  // Shapes below that belong to this body move onto it (from a static body or from none).
  std::vector<Collider2D*> shapes;
  rb->node()->GetComponentsInChildren(shapes);
  for (Collider2D* c : shapes) {
    // Shapes below a nearer enabled rigidbody stay with that one, since OwnerOf meets it first.
    if (!c->IsActiveAndEnabled() || OwnerOf(c) != rb || c->state_ == rb->state_) continue;
    impl_->DetachFrom(c);
    impl_->AttachTo(c, rb->state_);
  }
}

void PhysicsWorld::EnableBody(Rigidbody2D* rb, bool on) {
  BodyState* s = rb->state_;
  if (!s || !impl_->Unlocked("enabling a body")) return;
  if (on) {
    // FixedStep skips disabled bodies, so the node may have moved meanwhile. The pose goes in
    // before enabling, or contacts would be looked for at the old place.
    impl_->PushTransform(s, true);
    s->body->SetEnabled(true);
  } else {
    // The body keeps its fixtures and links, but its contacts end, which queues exit events.
    s->body->SetEnabled(false);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  BodyState* s = rb->state_;
  if (!s || !impl_->Unlocked("removing a body")) return;
  // A copy, because DropState frees the state that owns the list.
  std::vector<Collider2D*> orphans = s->colliders;
  for (Collider2D* c : orphans) {
    c->fixtures_.clear();  // destroyed with the body
    c->state_ = nullptr;
  }
  // The rigidbody must be disabled by now. Otherwise Attach below would still find it as the
  // owner, see that it has no body and leave the shapes unattached.
  rb->state_ = nullptr;
  impl_->DropState(s);
  // Shapes still in use fall back to a parent's body or a static one.
  for (Collider2D* c : orphans)
    if (c->IsActiveAndEnabled()) Attach(c);
}

void PhysicsWorld::RefreshBody(Rigidbody2D* rb) {
  BodyState* s = rb->state_;
  if (!s || !impl_->Unlocked("changing a body")) return;
  b2Body* b = s->body;
  if (b->GetType() != BodyTypeToB2(rb->bodyType_)) b->SetType(BodyTypeToB2(rb->bodyType_));
  b->SetGravityScale(rb->gravityScale_);
  b->SetLinearDamping(rb->linearDamping_);
  b->SetAngularDamping(rb->angularDamping_);
  b->SetFixedRotation(rb->fixedRotation_);
  b->SetAwake(true);
  // Last, because changing the type or fixed rotation makes Box2D recompute the mass from the
  // densities.
  impl_->ApplyMass(s);
}

void PhysicsWorld::Attach(Collider2D* c) {
  if (c->state_ || !impl_->Unlocked("adding a shape")) return;
  if (Rigidbody2D* rb = OwnerOf(c)) {
    // A body not made yet gathers its shapes when it is.
    if (rb->state_) impl_->AttachTo(c, rb->state_);
    return;
  }
  // A new node gets a null entry, filled in through the reference; a second static collider on the
  // node finds the body there and shares it.
  BodyState*& s = impl_->staticByNode[c->node()];
  if (!s) {
    b2BodyDef def;
    def.type = b2_staticBody;
    s = impl_->NewState(c->node(), nullptr, def);
    if (!s) {
      impl_->staticByNode.erase(c->node());
      return;
    }
  }
  impl_->AttachTo(c, s);
}

void PhysicsWorld::Detach(Collider2D* c) {
  if (c->state_ && impl_->Unlocked("removing a shape")) impl_->DetachFrom(c);
}

void PhysicsWorld::Rebuild(Collider2D* c) {
  if (!c->state_ || !impl_->Unlocked("changing a shape")) return;
  BodyState* s = c->state_;
  // DetachFrom would free a static state along with its last collider, and the AttachTo at the end
  // would then use freed memory.
  bool keepStatic = !s->rigidbody && s->colliders.size() == 1;
  if (keepStatic) {
    // Rebuilt in place so the static body (and its contacts' partners) stay.
    for (b2Fixture* f : c->fixtures_) s->body->DestroyFixture(f);
    c->fixtures_.clear();
    std::erase(s->colliders, c);
    impl_->AttachTo(c, s);
    return;
  }
  impl_->DetachFrom(c);
  impl_->AttachTo(c, s);
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  // Nodes are read before the step and written after it, and contacts come last, so callbacks see
  // the poses of the finished step.
  Impl& m = *impl_;
  for (auto& s : m.bodies) {
    if (!s->body->IsEnabled()) continue;
    m.PushTransform(s.get(), false);
    // Taken after the push, so a teleported body is drawn from its new place rather than sliding
    // there from the old one.
    s->poseBeforeStep = s->syncedPosition;
    s->rotationBeforeStep = s->syncedRotation;
    s->steppedOnce = true;
    // Layers are compared here at each step, so a change of layer takes effect at the next one.
    for (Collider2D* c : s->colliders)
      if (c->filterLayer_ != ClampLayer(c->node()->Layer())) {
        c->filterLayer_ = ClampLayer(c->node()->Layer());
        for (b2Fixture* f : c->fixtures_) f->Refilter();
      }
  }

  m.world.Step(dt, m.settings.velocityIterations, m.settings.positionIterations);

  for (auto& s : m.bodies) {
    b2Body* b = s->body;
    if (!s->rigidbody || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    // Gives a body flagged as moving its kept velocity back after a single step. This comes before
    // the awake test so that a body that fell asleep gets it too.
    if (s->moving) {
      b->SetLinearVelocity(s->velocityBeforeMove);
      s->moving = false;
    }
    if (!b->IsAwake()) continue;
    Node* n = s->node;
    if (UnderPlainRoot(n)) {
      n->SetLocalPosition(Vec3(FromB2(b->GetPosition()), n->LocalPosition().z));
      n->SetLocalRotation(b->GetAngle() * kRadToDeg);
      // Read back from the node, not taken from the body: rounding in the conversions would
      // otherwise look like a move and make PushTransform reset the body at the next step.
      s->syncedPosition = n->LocalPosition().xy();
      s->syncedRotation = n->LocalRotation();
      continue;
    }
    n->SetPosition(Vec3(FromB2(b->GetPosition()), n->Position().z));
    n->SetRotation(b->GetAngle() * kRadToDeg);
    s->syncedPosition = n->Position().xy();
    s->syncedRotation = n->Rotation();
  }

  DeliverContacts();
}

void PhysicsWorld::PoseForDrawing(float alpha) {
  // `alpha` runs from 0, the pose before the last step, to 1, the pose after it: a body that went
  // from x = 2 to x = 3 is drawn at 2.25 for 0.25.
  for (auto& s : impl_->bodies) {
    Node* n = s->node;
    if (!s->rigidbody || !s->steppedOnce || !n || !s->body->IsEnabled() || s->body->GetType() == b2_staticBody)
      continue;
    const Vec3 at = n->Position();
    const float turn = n->Rotation();
    // Moved by game code since the step (a teleport, a carried sheep): drawn where it is.
    if (at.xy() != s->syncedPosition || turn != s->syncedRotation) continue;
    if (s->poseBeforeStep == at.xy() && s->rotationBeforeStep == turn) continue;
    s->localPositionKept = n->LocalPosition();
    s->localRotationKept = n->LocalRotation();
    s->posed = true;
    const Vec2 from = s->poseBeforeStep;
    n->SetPosition(Vec3(from + (at.xy() - from) * alpha, at.z));
    // The short way round, so a turn across +-180 degrees does not spin the long way.
    float delta = std::remainder(turn - s->rotationBeforeStep, 360.f);
    // From 170 to -170 degrees the plain difference is -340, and the remainder makes it 20. With
    // alpha 0.25 the result is -185, the same direction as 175.
    n->SetRotation(turn - delta * (1.f - alpha));
  }
}

void PhysicsWorld::EndPoseForDrawing() {
  // Must run before the next step or any game code that reads the nodes.
  for (auto& s : impl_->bodies) {
    if (!s->posed) continue;
    s->posed = false;
    // Local values back as they were, bit for bit: the game never sees the drawn pose.
    s->node->SetLocalPosition(s->localPositionKept);
    s->node->SetLocalRotation(s->localRotationKept);
  }
}

namespace {

// Tells one side of the contact from its own point of view: the normal points from the other
// towards self, and the velocity is the other's relative to self. If A moves at (3, 0) into a
// resting B, A gets normal (-1, 0) and velocity (-3, 0), B the opposite.
void Deliver(Collider2D* self, Collider2D* other, const ContactEvent& e, bool selfIsA) {
  Collision2D info;
  info.collider = self;
  info.otherCollider = other;
  Node* otherNode = other->BodyNode();
  info.other = otherNode;
  info.isZone = e.zone;
  info.normal = selfIsA ? -e.normal : e.normal;
  info.point = e.zone ? otherNode->Position().xy() : e.point;
  info.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;

  // Components on the collider's node and on the body's node both hear of it, but once only when
  // these are the same node. Activity is tested as each is reached, because an earlier callback
  // may have switched it off.
  Node* receivers[2] = {self->node(), self->BodyNode()};
  for (int r = 0; r < 2; ++r) {
    Node* n = receivers[r];
    if (!n || (r == 1 && n == receivers[0]) || !n->ActiveInHierarchy()) continue;
    // Indexed: a callback may add components.
    for (size_t i = 0; i < n->Components().size(); ++i) {
      Component* c = n->Components()[i].get();
      if (!c->IsActiveAndEnabled()) continue;
      if (e.zone)
        e.begin ? c->OnTriggerEnter(info) : c->OnTriggerExit(info);
      else
        e.begin ? c->OnCollisionEnter(info) : c->OnCollisionExit(info);
    }
  }
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
  Impl& m = *impl_;
  // A callback that gets back here returns at once; the pass already running picks up what was
  // added.
  if (m.delivering) return;
  m.delivering = true;
  auto& events = m.contacts.events;
  // Callbacks may end more contacts (deactivating an object): those are appended and delivered
  // in this same pass. The bound stops a pair of callbacks that keep toggling each other.
  constexpr size_t kMaxEvents = 100000;
  for (size_t i = 0; i < events.size() && i < kMaxEvents; ++i) {
    // Copied, because a callback can append events and make the vector reallocate.
    ContactEvent e = events[i];
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) continue;
    Deliver(a, b, e, true);
    // The first callback may have destroyed the other side for good (not just deferred).
    a = e.a.Get();
    b = e.b.Get();
    if (a && b) Deliver(b, a, e, false);
  }
  // Events past the bound are dropped along with the delivered ones.
  events.clear();
  m.delivering = false;
}

// ---- queries ---------------------------------------------------------------------------

namespace {

// The mask is tested against the layer of the collider's own node, not of the body's node.
bool Wanted(b2Fixture* f, LayerMask mask, const PhysicsSettings& s) {
  if (f->IsSensor() && !s.queriesHitTriggers) return false;
  return InLayerMask(ColliderOf(f), mask);
}

template <typename F>
class QueryFn : public b2QueryCallback {
 public:
  explicit QueryFn(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

 private:
  F f_;
};

template <typename F>
class RayFn : public b2RayCastCallback {
 public:
  explicit RayFn(F f) : f_(std::move(f)) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return f_(f, p, n, fraction);
  }

 private:
  F f_;
};

RaycastHit2D MakeHit(b2Fixture* f, Vec2 point, Vec2 normal, float fraction, float distance) {
  RaycastHit2D h;
  Collider2D* c = ColliderOf(f);
  h.collider = c;
  h.node = c->BodyNode();
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  h.distance = fraction * distance;
  return h;
}

}  // namespace

int PhysicsWorld::RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                  std::vector<RaycastHit2D>& buffer) {
  Impl& m = *impl_;
  // Unit length, so that `distance` is the true length of the ray.
  Vec2 d = direction.Normalized();
  if (buffer.empty() || distance <= 0 || (d.x == 0 && d.y == 0)) return 0;
  m.scratch.clear();
  b2Vec2 p1 = eng::ToB2(origin);
  // Box2D's ray cast gives no hit for a circle or polygon the ray starts inside, so these are
  // found with a tiny box query and an exact point test. Their normal faces back along the ray.
  if (m.settings.queriesStartInColliders) {
    b2AABB box;
    box.lowerBound = p1 - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p1 + b2Vec2(1e-4f, 1e-4f);
    QueryFn inside([&](b2Fixture* f) {
      if (Wanted(f, mask, m.settings) && f->TestPoint(p1))
        m.scratch.push_back(MakeHit(f, origin, -d, 0, distance));
      return true;
    });
    m.world.QueryAABB(&inside, box);
  }
  size_t insideCount = m.scratch.size();
  RayFn ray([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) {
    if (!Wanted(f, mask, m.settings)) return -1.f;  // ignore this shape, go on
    Collider2D* c = ColliderOf(f);
    // A collider already found at the origin is not reported again where the ray meets another of
    // its fixtures.
    for (size_t i = 0; i < insideCount; ++i)
      if (m.scratch[i].collider.Get() == c) return 1.f;
    m.scratch.push_back(MakeHit(f, FromB2(p), FromB2(n), fraction, distance));
    return 1.f;  // keep the whole length: every hit is wanted, not just the nearest
  });
  m.world.RayCast(&ray, p1, eng::ToB2(origin + d * distance));
  // Box2D reports hits in no particular order.
  std::stable_sort(m.scratch.begin(), m.scratch.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  // Sorting came first, so a short buffer gets the nearest hits: with 5 hits and room for 2, the
  // closest two. Entries after the returned count keep their old contents.
  size_t n = std::min(m.scratch.size(), buffer.size());
  std::copy_n(m.scratch.begin(), n, buffer.begin());
  return static_cast<int>(n);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  // Room for one entry gives the nearest hit; a miss returns a default RaycastHit2D.
  std::vector<RaycastHit2D> one(1);
  return RaycastNonAlloc(origin, direction, distance, mask, one) ? one[0] : RaycastHit2D{};
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask) {
  Impl& m = *impl_;
  std::vector<Collider2D*> out;
  if (radius <= 0) return out;
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at(eng::ToB2(centre), b2Rot(0));
  b2AABB box;
  box.lowerBound = eng::ToB2(centre - Vec2(radius, radius));
  box.upperBound = eng::ToB2(centre + Vec2(radius, radius));
  // The box query only finds candidates; the overlap test then rules out shapes near the box's
  // corners that the circle misses. A collider with several fixtures is listed once.
  QueryFn q([&](b2Fixture* f) {
    if (!Wanted(f, mask, m.settings)) return true;
    Collider2D* c = ColliderOf(f);
    if (std::find(out.begin(), out.end(), c) != out.end()) return true;
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
      if (b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
    return true;
  });
  m.world.QueryAABB(&q, box);
  return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
  Impl& m = *impl_;
  Collider2D* found = nullptr;
  b2Vec2 p = eng::ToB2(point);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  // Returning false ends the query at the first match, so where shapes overlap, the one returned
  // depends on Box2D's order.
  QueryFn q([&](b2Fixture* f) {
    if (Wanted(f, mask, m.settings) && f->TestPoint(p)) {
      found = ColliderOf(f);
      return false;
    }
    return true;
  });
  m.world.QueryAABB(&q, box);
  return found;
}

}  // namespace eng
