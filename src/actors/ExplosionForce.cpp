/*
 * Turns one call into a delayed radial push on nearby rigid bodies. doExplosion moves this node
 * and schedules WaitAndExplode, which asks the physics world for the colliders around the node and
 * hands each body that qualifies to AddExplosionForce. The blast centre is read from the node when
 * the delay ends, not carried over from the call.
 */
#include "actors/ExplosionForce.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

using eng::Log;
using eng::Vec2;

void ExplosionForce::doExplosion(eng::Vec3 position) {
  Log::Info("doExplosion ----------");
  node()->SetLocalPosition(position);
  Invoke("WaitAndExplode", 0.01f, [this] { WaitAndExplode(); });
}

void ExplosionForce::WaitAndExplode() {
  Log::Info("waitAndExplode");
  auto* world = eng::PhysicsWorld::Current();
  if (!world) {
    Log::Error("ExplosionForce: no physics world");
    return;
  }
  Vec2 centre = node()->Position().xy();
  std::vector<eng::Collider2D*> hits = world->OverlapCircleAll(centre, radius);
  Log::InfoS("radius ", radius);
  // One push per collider in range: a body with two shapes inside is pushed twice.
  for (eng::Collider2D* c : hits) {
    eng::Node* n = c->node();
    auto* body = n->GetComponent<eng::Rigidbody2D>();
    // The body has to sit on the collider's own node, and a node named exactly "hero" is left out
    // of the blast.
    if (!body || n->Name() == "hero") continue;
    Log::Info("add force");
    AddExplosionForce(body, force, centre, radius, upliftModifer);
  }
}

Vec2 ExplosionForce::BlastForce(Vec2 bodyPosition, float explosionForce, Vec2 explosionPosition,
                                float explosionRadius) {
  Vec2 d = bodyPosition - explosionPosition;
  float length = d.Length();
  // A body exactly at the centre has no direction to be pushed in, and dividing by its zero length
  // would spoil the force.
  if (length == 0 || explosionRadius == 0) return {};
  // With force 50 and radius 5, a body 2 m to the right gets 50 * (1 - 0.4) = 30 to the right.
  // Distance runs to the body's node, not its shape, so a wide shape can overlap the circle with
  // its node 6 m away and get -10, a pull inwards.
  return d * (1.f / length) * (explosionForce * (1 - length / explosionRadius));
}

float ExplosionForce::UpliftForce(float explosionForce, float explosionRadius, float upliftModifier) {
  if (upliftModifier == 0 || explosionRadius == 0) return 0;
  // With force 50 and radius 5, a modifier of 2 gives 30, while the default of 5 gives exactly 0
  // and AddExplosionForce then adds no lift.
  return explosionForce * (1 - upliftModifier / explosionRadius);
}

void ExplosionForce::AddExplosionForce(eng::Rigidbody2D* body, float explosionForce, Vec2 explosionPosition,
                                       float explosionRadius, float upliftModifier) {
  Vec2 push = BlastForce(body->node()->Position().xy(), explosionForce, explosionPosition, explosionRadius);
  body->AddForce(push, eng::EForceMode::Force);
  Log::InfoS("explosion force (", push.x, ", ", push.y, ")");
  float up = UpliftForce(explosionForce, explosionRadius, upliftModifier);
  if (up != 0) body->AddForce({0, up}, eng::EForceMode::Force);
}

void ExplosionForce::Bind(eng::TypeBuilder<ExplosionForce>& b) {
  b.Field("force", &ExplosionForce::force)
      .Field("radius", &ExplosionForce::radius)
      .Field("upliftModifer", &ExplosionForce::upliftModifer)
      .Op("WaitAndExplode", &ExplosionForce::WaitAndExplode);
}
