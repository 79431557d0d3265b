/*
 * Both begin callbacks share ContactBegan, which ignores a contact whose other node is gone and
 * activates the trigger when that node's layer is in the mask.
 */
#include "scripting/TCollision.hpp"

#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void TCollision::ContactBegan(const eng::Collision2D& collision) {
  eng::Node* other = collision.other.Get();
  if (!other) return;
  eng::Log::ErrorS("TCollision contact with ", other->Name());
  if (Util::IsInLayerMask(other->Layer(), triggerLayer)) OnTrigger();
}

void TCollision::Bind(eng::TypeBuilder<TCollision>& b) {
  b.Field("triggerLayer", &TCollision::triggerLayer);
}
