#include "actors/BrokenBox.hpp"

#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void BrokenBox::Broken() {
  eng::Log::Info("box broken");
  node()->SetActive(false);
}
