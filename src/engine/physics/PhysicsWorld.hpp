#pragma once
// The 2D physics world (Box2D underneath, in metres). Add it with engine.AddSystem<PhysicsWorld>().
// Each fixed step: node transforms that code changed are pushed into their bodies (a teleport),
// the world steps, bodies' positions and rotations are written back to their nodes, and then the
// contacts that began or ended during the step are delivered.
//
// Contact delivery: OnCollisionEnter/Exit for solid shapes, OnTriggerEnter/Exit when either
// shape is a trigger. Both sides hear of it: every active, enabled component on the collider's
// node and, if the body sits on another node, on the body's node. Collision2D::other is the
// other side's body node; the normal is that of the first contact point, pointing from the other
// body into the receiver (a body landing on top of this one gives (0, -1)). Callbacks run after
// the step, so they may move, deactivate or destroy anything.
// A deactivated object ends its contacts: the other side gets the exit, the inactive side none.
// A destroyed object gets no exit callbacks, and neither does its partner (the partner would be
// told about an object that no longer exists).
#include <memory>
#include <vector>

#include "engine/data/Value.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsSettings.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

class Rigidbody2D;
struct BodyState;

constexpr LayerMask kAllLayers{~0u};

struct RaycastHit2D {
  Handle<Node> node;  // the hit collider's body node
  Handle<Collider2D> collider;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // m from the origin
  float fraction = 0;  // of the cast length
  explicit operator bool() const { return collider.IsAlive(); }
};

class PhysicsWorld : public EngineSystem {
 public:
  // Settings from data/project.json.
  PhysicsWorld();
  explicit PhysicsWorld(const PhysicsSettings& settings);
  ~PhysicsWorld() override;

  // The running engine's world, or null.
  static PhysicsWorld* Current();

  void FixedStep(float dt) override;
  // Moving bodies are drawn between their last two steps' poses.
  void PoseForDrawing(float alpha) override;
  void EndPoseForDrawing() override;

  const PhysicsSettings& Settings() const;
  Vec2 Gravity() const;
  void SetGravity(Vec2 g);
  bool Collides(int layerA, int layerB) const;
  // Changes the matrix and refilters every shape.
  void SetCollides(int layerA, int layerB, bool on);

  // Hits along the ray, nearest first, at most buffer.size() of them (the buffer is never
  // resized; entries past the count are left as they were). Shapes that contain the origin are
  // hit at distance 0 (unless the settings say otherwise). Returns the count.
  int RaycastNonAlloc(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                      std::vector<RaycastHit2D>& buffer);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers);
  // Colliders whose shape overlaps the circle (each collider once).
  std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask = kAllLayers);
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);

  size_t BodyCount() const;
  size_t PendingContactEvents() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct Impl;

  // Called by the components' lifecycle.
  void AddBody(Rigidbody2D* rb);
  void EnableBody(Rigidbody2D* rb, bool on);
  void RemoveBody(Rigidbody2D* rb);
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  void Rebuild(Collider2D* c);
  void RefreshBody(Rigidbody2D* rb);  // body type, gravity, damping, mass from the component
  void DeliverContacts();

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
