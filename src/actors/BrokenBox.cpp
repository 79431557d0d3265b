#include "actors/BrokenBox.hpp"

#include "engine/services/Log.hpp"
#include "engine/scene/Node.hpp"

void BrokenBox::Broken() {
  eng::Log::Info("box broken");
  node()->SetActive(false);
}
