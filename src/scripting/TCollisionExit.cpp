/*
 * Solid and zone exits share ContactEnded, which tests the other node's layer against the mask; if
 * that node is already gone its layer cannot be read, and nothing fires.
 */
#include "scripting/TCollisionExit.hpp"

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void TCollisionExit::ContactEnded(const eng::Collision2D& collision) {
  eng::Node* other = collision.other.Get();
  if (!other) return;
  eng::Log::ErrorS("TCollisionExit contact ended with ", other->Name());
  if (Util::IsInLayerMask(other->Layer(), triggerLayer)) OnTrigger();
}

void TCollisionExit::Bind(eng::TypeBuilder<TCollisionExit>& b) {
  b.Field("triggerLayer", &TCollisionExit::triggerLayer);
}
