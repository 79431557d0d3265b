/*
 * Breaks a box by deactivating its whole node, which is switched off rather than destroyed.
 */
#include "actors/BrokenBox.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void BrokenBox::Broken() {
  eng::Log::Info("box broken");
  node()->SetActive(false);
}

void BrokenBox::Bind(eng::TypeBuilder<BrokenBox>& b) {
  b.Op("Broken", &BrokenBox::Broken);
}
