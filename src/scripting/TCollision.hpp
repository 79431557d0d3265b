#pragma once
// Fires when a contact (solid or zone) begins with an object on one of the chosen layers.
#include "engine/data/Value.hpp"
#include "scripting/TBase.hpp"

class TCollision : public TBase {
 public:
  eng::LayerMask triggerLayer;

  void OnCollisionEnter(const eng::Collision2D& collision) override { ContactBegan(collision); }
  void OnTriggerEnter(const eng::Collision2D& collision) override { ContactBegan(collision); }

  static void Bind(eng::TypeBuilder<TCollision>& b);

 private:
  void ContactBegan(const eng::Collision2D& collision);
};
