/*
 * Turns contact reports into trigger activations when the other object's layer is in the mask;
 * beginnings and endings share one path.
 */
#include "scripting/TCollision.hpp"

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void TLayerContact::Contact(const eng::Collision2D& collision, const char* what) {
  eng::Node* other = collision.other.Get();
  // The other object may be gone by now; then nothing is logged or fired.
  if (!other) return;
  eng::Log::ErrorS(what, other->Name());
  if (Util::IsInLayerMask(other->Layer(), triggerLayer)) OnTrigger();
}

void TCollision::Bind(eng::TypeBuilder<TCollision>& b) {
  b.Field("triggerLayer", &TLayerContact::triggerLayer);
}

void TCollisionExit::Bind(eng::TypeBuilder<TCollisionExit>& b) {
  b.Field("triggerLayer", &TLayerContact::triggerLayer);
}
