#include "scripting/TCollision.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "core/Util.hpp"

void TCollision::ContactBegan(const eng::Collision2D& collision) {
  eng::Node* other = collision.other.Get();
  if (!other) return;
  eng::Log::ErrorS("TCollision contact with ", other->Name());
  if (Util::IsInLayerMask(other->Layer(), triggerLayer)) OnTrigger();
}
