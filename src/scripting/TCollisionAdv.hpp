#pragma once
// Fires on a contact from one chosen side. Zone contacts are judged by where the other
// object's centre lies, weighted by the proportions of this object's box; solid contacts by
// the contact normal, which must be within compareValue of an axis.
#include "engine/data/Value.hpp"
#include "engine/physics/Collider2D.hpp"
#include "scripting/EDirection.hpp"
#include "scripting/TBase.hpp"

class TCollisionAdv : public TBase {
 public:
  eng::LayerMask triggerLayer;
  EDirection dir = EDirection::TOP;
  float heightWidth = 0;  // h / w of the box, set at start when there is one
  float widthHeight = 0;  // w / h of the box
  eng::Handle<eng::BoxCollider2D> boxShape;
  float compareValue = 0.01f;

  void InitTrigger() override;
  void OnTriggerEnter(const eng::Collision2D& collision) override;
  void OnCollisionEnter(const eng::Collision2D& collision) override;

  // `d`: unit vector from this object's centre to the other's.
  static EDirection SideFromOffset(eng::Vec2 d, float widthHeight, float heightWidth);
  // `n`: contact normal pointing from the other body into this object.
  static EDirection SideFromNormal(eng::Vec2 n, float compareValue);

  static void Bind(eng::TypeBuilder<TCollisionAdv>& b);
};
