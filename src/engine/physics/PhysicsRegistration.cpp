#include "engine/physics/PhysicsRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpriteShatter.hpp"

namespace eng {

void RegisterPhysicsComponents(TypeRegistry& r) {
  r.RegisterEnum<ERigidbodyType>("ERigidbodyType", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
  r.Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("linearDamping", &Rigidbody2D::linearDamping_)
      .Field("angularDamping", &Rigidbody2D::angularDamping_)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
      .Field("velocity", &Rigidbody2D::velocity_)
      .Property("isKinematic", [](const Rigidbody2D& rb) { return rb.IsKinematic(); })
      .Property("currentVelocity", [](const Rigidbody2D& rb) { return rb.Velocity(); })
      .Op("SetKinematic", &Rigidbody2D::SetKinematic)
      .Op("WakeUp", &Rigidbody2D::WakeUp);
  r.Register<Collider2D>("Collider2D")
      .Field("isTrigger", &Collider2D::isTrigger_)
      .Field("friction", &Collider2D::friction_)
      .Field("bounciness", &Collider2D::bounciness_)
      .Field("density", &Collider2D::density_)
      .Field("offset", &Collider2D::offset_);
  r.Register<BoxCollider2D>("BoxCollider2D", "Collider2D").Field("size", &BoxCollider2D::size_);
  r.Register<CircleCollider2D>("CircleCollider2D", "Collider2D").Field("radius", &CircleCollider2D::radius_);
  r.Register<PolygonCollider2D>("PolygonCollider2D", "Collider2D")
      .Field("points", &PolygonCollider2D::points_);
  r.Register<SpriteShatter>("SpriteShatter")
      .Field("fragmentPictures", &SpriteShatter::fragmentPictures, PicturePath)
      .Field("fragmentOffsets", &SpriteShatter::fragmentOffsets)
      .Field("fragmentSizes", &SpriteShatter::fragmentSizes)
      .Field("hideNodes", &SpriteShatter::hideNodes)
      .Field("spread", &SpriteShatter::spread)
      .Field("lifetime", &SpriteShatter::lifetime)
      .Field("fragmentMass", &SpriteShatter::fragmentMass)
      .Op("Prepare", &SpriteShatter::Prepare)
      .Op("Explode", static_cast<void (SpriteShatter::*)()>(&SpriteShatter::Explode));
}

}  // namespace eng
