#pragma once
// Shapes for physics and hit tests. A collider belongs to the nearest enabled Rigidbody2D on
// its node or a parent (its shape is fixed in that body's frame when it is attached); without
// one it is a static body on its own node. Sizes and offsets are in the node's local units, so
// the node's scale (negative x mirrors) applies.
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

class b2Fixture;
class b2Shape;

namespace eng {

class Rigidbody2D;
struct BodyState;

class Collider2D : public Component {
 public:
  static void Bind(TypeBuilder<Collider2D>& b);

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  float Friction() const { return friction_; }
  void SetFriction(float f);
  float Bounciness() const { return bounciness_; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 o);

  // The body this shape moves with, or null for a static shape.
  Rigidbody2D* attachedRigidbody() const;
  // Node of the body that carries the shape (the rigidbody's node, or this node when static).
  Node* BodyNode() const;
  // World bounds from the current transform; also works while the node is inactive.
  Rect Bounds() const;
  virtual bool OverlapPoint(Vec2 world) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  ~Collider2D() override;
  // Refuses a shape the physics cannot take, as the template's own transforms give it.
  void CheckLoaded(std::vector<std::string>& problems) const override;

 protected:
  // Shape geometry changed: rebuild the fixtures if attached.
  void Rebuild();
  virtual Rect ComputeBounds() const = 0;

 private:
  friend class PhysicsWorld;
  // Box2D shapes in the frame of the node `frame` (the body's node).
  virtual void MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const = 0;
  // Why the shape in the frame of `frame` cannot go to the physics; empty when it can.
  virtual std::string ShapeProblem(const Node* frame) const = 0;

  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;  // kg/m^2, when the body does not set its mass
  Vec2 offset_;
  BodyState* state_ = nullptr;  // the body the fixtures are on
  std::vector<b2Fixture*> fixtures_;
  int filterLayer_ = -1;  // layer the fixtures' filter was made for
};

class BoxCollider2D : public Collider2D {
 public:
  static void Bind(TypeBuilder<BoxCollider2D>& b);

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 s);
  // The four corners in world space, counter-clockwise from lower left.
  std::vector<Vec2> WorldPoints() const;
  bool OverlapPoint(Vec2 world) const override;

 protected:
  Rect ComputeBounds() const override;

 private:
  void MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const override;
  std::string ShapeProblem(const Node* frame) const override;
  Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  static void Bind(TypeBuilder<CircleCollider2D>& b);

  float Radius() const { return radius_; }
  void SetRadius(float r);
  Vec2 WorldCentre() const;
  float WorldRadius() const;  // scaled by the larger of the node's |scale| components
  bool OverlapPoint(Vec2 world) const override;

 protected:
  Rect ComputeBounds() const override;

 private:
  void MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const override;
  std::string ShapeProblem(const Node* frame) const override;
  float radius_ = 0.5f;
};

// A polygon shape; also the plain polygon that camera confiners read. The physics shape is the
// convex hull of the points (at most 8); hit tests and WorldPoints use the polygon as written.
class PolygonCollider2D : public Collider2D {
 public:
  static void Bind(TypeBuilder<PolygonCollider2D>& b);

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  std::vector<Vec2> WorldPoints() const;
  bool OverlapPoint(Vec2 world) const override;

 protected:
  Rect ComputeBounds() const override;

 private:
  void MakeShapes(const Node* frame, std::vector<b2Shape*>& out) const override;
  std::string ShapeProblem(const Node* frame) const override;
  std::vector<Vec2> points_;
};

}  // namespace eng
