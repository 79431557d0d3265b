#pragma once
// Fire when a contact (solid or zone) with an object on one of the chosen layers begins
// (TCollision) or ends (TCollisionExit).
#include "engine/data/Value.hpp"
#include "scripting/TBase.hpp"

class TLayerContact : public TBase {
 public:
  eng::LayerMask triggerLayer;

 protected:
  // Writes `what` and the other object's name, then fires if that object is on a chosen layer.
  void Contact(const eng::Collision2D& collision, const char* what);
};

class TCollision : public TLayerContact {
 public:
  void OnCollisionEnter(const eng::Collision2D& collision) override { Contact(collision, "TCollision contact with "); }
  void OnTriggerEnter(const eng::Collision2D& collision) override { Contact(collision, "TCollision contact with "); }

  static void Bind(eng::TypeBuilder<TCollision>& b);
};

class TCollisionExit : public TLayerContact {
 public:
  void OnCollisionExit(const eng::Collision2D& collision) override {
    Contact(collision, "TCollisionExit contact ended with ");
  }
  void OnTriggerExit(const eng::Collision2D& collision) override {
    Contact(collision, "TCollisionExit contact ended with ");
  }

  static void Bind(eng::TypeBuilder<TCollisionExit>& b);
};
