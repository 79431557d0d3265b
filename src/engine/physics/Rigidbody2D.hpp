#pragma once
// A body moved by the physics world. Its node's transform and the body stay in sync both ways:
// code that moves the node teleports the body before the next step; after each step the body's
// position and rotation are written back to the node.
#include "engine/data/EnumTable.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

struct BodyState;

SHEEPISH_ENUM(ERigidbodyType, int, Dynamic = 0, Kinematic = 1, Static = 2);

enum class EForceMode { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  static void Bind(TypeBuilder<Rigidbody2D>& b);

  ERigidbodyType BodyType() const { return bodyType_; }
  void SetBodyType(ERigidbodyType t);
  // Kinematic: moved only by code and velocity, not by forces or gravity. Off returns the body to
  // its data type (dynamic unless data made it static).
  bool IsKinematic() const { return bodyType_ == ERigidbodyType::Kinematic; }
  void SetKinematic(bool on);

  Vec2 Velocity() const;  // m/s
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees/s
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float d);
  bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool on);
  // kg; from the colliders' density when data gives no mass (0).
  float Mass() const;
  void SetMass(float kg);
  Vec2 Position() const;  // body position in the world, m

  // Force (N) acting through the next step only, or an instant impulse (N s).
  void AddForce(Vec2 force, EForceMode mode = EForceMode::Force);
  // Moves the body to `target` over the next step by velocity, pushing what is in the way, then
  // restores its velocity. Meant for kinematic bodies.
  void MovePosition(Vec2 target);
  bool IsAwake() const;
  void WakeUp();
  // Simulated: in the world and enabled (false while its node is inactive).
  bool IsSimulated() const;

  // Refuses values the physics cannot take (negative damping, a place out of its range).
  void CheckLoaded(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Rigidbody2D() override;

 private:
  friend class PhysicsWorld;
  ERigidbodyType bodyType_ = ERigidbodyType::Dynamic;
  ERigidbodyType dataType_ = ERigidbodyType::Dynamic;  // type to return to when kinematic is switched off
  float mass_ = 0;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  Vec2 velocity_;  // kept while there is no body; data may set a start velocity
  BodyState* state_ = nullptr;
};

}  // namespace eng
