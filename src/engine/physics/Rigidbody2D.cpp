/*
 * Keeps a body's settings in the component's fields and mirrors them into its Box2D body while
 * `state_` is set. Setters backed by a field store the value first, so one made without a body is
 * kept, then either call the b2Body directly or have PhysicsWorld::RefreshBody apply it. Enabling
 * adds the body the first time and switches it back on later; disabling switches it off, and
 * destruction removes it.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/detail/BodyState.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

PhysicsWorld* World(const Component* c) {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Shared by all bodies, so a missing world is logged once, naming the first component, and not
  // again for every body enabled.
  static bool told = false;
  if (!w && !told) {
    told = true;
    Log::Error("physics: no PhysicsWorld in the engine; bodies stay still (first on " + c->node()->Path() +
               ")");
  }
  return w;
}

}  // namespace

// A state still held here is taken out of the world, whose BodyState would otherwise point at a
// dead component.
Rigidbody2D::~Rigidbody2D() {
  if (state_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(this);
}

void Rigidbody2D::CheckLoaded(std::vector<std::string>& problems) const {
  // NaN coordinates fail the range test too, so they are reported as well.
  if (!InPhysicsRange(node()->Position().xy()))
    problems.push_back("the body sits beyond the physics range of +-" + std::to_string(static_cast<int>(kMaxPhysicsCoordinate)) +
                       " m");
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld* w = World(this);
  if (!w) return;
  if (state_) {
    w->EnableBody(this, true);
    return;
  }
  // Loading writes `bodyType_` directly, past SetBodyType, so the type to return to is picked up
  // here. A body loaded as Kinematic leaves `dataType_` at Dynamic, which is what
  // SetKinematic(false) then gives.
  if (bodyType_ != ERigidbodyType::Kinematic) dataType_ = bodyType_;
  w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->EnableBody(this, false);
}

void Rigidbody2D::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(ERigidbodyType t) {
  bodyType_ = t;
  if (t != ERigidbodyType::Kinematic) dataType_ = t;
  if (state_) PhysicsWorld::Current()->RefreshBody(this);
}

void Rigidbody2D::SetKinematic(bool on) {
  // `dataType_` is left alone: a Static body switched to kinematic and back is Static again.
  bodyType_ = on ? ERigidbodyType::Kinematic : dataType_;
  if (state_) PhysicsWorld::Current()->RefreshBody(this);
}

Vec2 Rigidbody2D::Velocity() const {
  return state_ ? FromB2(state_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (!state_) return;
  state_->body->SetLinearVelocity(ToB2(v));
  // A zero velocity does not wake a sleeping body.
  if (v.x != 0 || v.y != 0) state_->body->SetAwake(true);
}

float Rigidbody2D::AngularVelocity() const {
  return state_ ? state_->body->GetAngularVelocity() * kRadToDeg : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // No field backs this value: without a body the call is dropped and AngularVelocity reads 0.
  if (state_) state_->body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (state_) {
    state_->body->SetGravityScale(s);
    // A sleeping body is not integrated, so without the wake-up the new scale would have no effect
    // until something else woke it.
    state_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDamping(float d) {
  linearDamping_ = d;
  if (state_) state_->body->SetLinearDamping(d);
}

void Rigidbody2D::SetFixedRotation(bool on) {
  fixedRotation_ = on;
  if (state_) PhysicsWorld::Current()->RefreshBody(this);
}

float Rigidbody2D::Mass() const {
  return state_ ? state_->body->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kg) {
  mass_ = kg;
  if (state_) PhysicsWorld::Current()->RefreshBody(this);
}

Vec2 Rigidbody2D::Position() const {
  return state_ ? FromB2(state_->body->GetPosition()) : (node() ? node()->Position().xy() : Vec2{});
}

void Rigidbody2D::AddForce(Vec2 force, EForceMode mode) {
  if (!state_) {
    Log::Error("AddForce on a body not in the physics world: " +
               (node() ? node()->Path() : std::string("?")));
    return;
  }
  // Both calls pass true to wake the body; Box2D ignores them on bodies that are not dynamic.
  if (mode == EForceMode::Impulse)
    state_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    state_->body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vec2 target) {
  if (!state_) return;
  b2Body* b = state_->body;
  // Box2D moves a body at most b2_maxTranslation (2 m) per step: further moves teleport.
  if ((target - FromB2(b->GetPosition())).Length() > 0.9f * b2_maxTranslation) {
    // Moving the node leaves its z as it was; the world carries the change into the body before
    // the next step.
    if (node()) node()->SetPosition(Vec3(target, node()->Position().z));
    return;
  }
  // A second call before the step must not save the first call's move velocity as the one to
  // restore.
  if (!state_->moving) state_->velocityBeforeMove = b->GetLinearVelocity();
  state_->moving = true;
  // The velocity that covers the gap in one step: 1 m with a 0.02 s step gives 50 m/s.
  b->SetLinearVelocity(ToB2((target - FromB2(b->GetPosition())) / Time::kFixedDelta));
  b->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
  return state_ && state_->body->IsAwake();
}
void Rigidbody2D::WakeUp() {
  if (state_) state_->body->SetAwake(true);
}
bool Rigidbody2D::IsSimulated() const {
  return state_ && state_->body->IsEnabled();
}

void Rigidbody2D::Bind(TypeBuilder<Rigidbody2D>& b) {
  b.Field("bodyType", &Rigidbody2D::bodyType_)
      // b2Body asserts on negative damping; a negative mass has no meaning.
      .Field("mass", &Rigidbody2D::mass_, Range{0}, "kg")
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("linearDamping", &Rigidbody2D::linearDamping_, Range{0})
      .Field("angularDamping", &Rigidbody2D::angularDamping_, Range{0})
      .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
      .Field("velocity", &Rigidbody2D::velocity_)
      .Property("isKinematic", &Rigidbody2D::IsKinematic)
      .Property("currentVelocity", &Rigidbody2D::Velocity)
      .Op("SetKinematic", &Rigidbody2D::SetKinematic)
      .Op("WakeUp", &Rigidbody2D::WakeUp);
}

}  // namespace eng
