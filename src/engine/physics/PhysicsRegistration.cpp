/*
 * Registers the rigidbody, the colliders and the sprite shatter component under the names given
 * here, along with the body type enum; the three concrete collider shapes name Collider2D as their
 * base type.
 */
#include "engine/physics/PhysicsRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpriteShatter.hpp"

namespace eng {

void RegisterPhysicsComponents(TypeRegistry& r) {
  r.RegisterEnum<ERigidbodyType>();

  r.Register<Rigidbody2D>("Rigidbody2D");
  r.Register<Collider2D>("Collider2D");
  r.Register<BoxCollider2D>("BoxCollider2D", "Collider2D");
  r.Register<CircleCollider2D>("CircleCollider2D", "Collider2D");
  r.Register<PolygonCollider2D>("PolygonCollider2D", "Collider2D");
  r.Register<SpriteShatter>("SpriteShatter");
}

}  // namespace eng
