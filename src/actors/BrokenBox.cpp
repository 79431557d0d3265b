#include "actors/BrokenBox.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"

void BrokenBox::Broken() {
  eng::Log::Info("box broken");
  node()->SetActive(false);
}
