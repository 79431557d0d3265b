#include "shell/PeltoManagerTrigger.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "shell/Main.hpp"
#include "shell/PeltoManager.hpp"

void PeltoManagerTrigger::Start() {
  const Main* shell = Main::StoredInstance();
  const EChannelType channel = shell ? shell->channelType : EChannelType::None;
  // Found, never created: the main scene booted on its own has no start-up manager.
  PeltoManager* manager = PeltoManager::StoredInstance();
  if (!manager) {
    eng::Log::Info("PeltoManagerTrigger: no start-up manager, no update check");
    return;
  }
  if (channel == EChannelType::AppleStore || channel == EChannelType::GooglePlay) {
    // No publisher check on the big stores; the one start-up layout we ship must still let
    // the player in, or its overlay would cover the game for good.
    manager->HidePeltoUIRoot();
    return;
  }
  manager->Init();
}

void PeltoManagerTrigger::Bind(eng::TypeBuilder<PeltoManagerTrigger>&) {}
