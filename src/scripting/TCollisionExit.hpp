#pragma once
// Fires when a contact (solid or zone) ends with an object on one of the chosen layers.
#include "engine/data/Value.hpp"
#include "scripting/TBase.hpp"

class TCollisionExit : public TBase {
 public:
  eng::LayerMask triggerLayer;

  void OnCollisionExit(const eng::Collision2D& collision) override { ContactEnded(collision); }
  void OnTriggerExit(const eng::Collision2D& collision) override { ContactEnded(collision); }

  static void Bind(eng::TypeBuilder<TCollisionExit>& b);

 private:
  void ContactEnded(const eng::Collision2D& collision);
};
