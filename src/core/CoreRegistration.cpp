/*
 * Makes SystemLanguage, the type of Localization's curLanguage, and the two manager components
 * known to the engine's type registry.
 */
#include "core/CoreRegistration.hpp"

#include "core/EventManager.hpp"
#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"

void RegisterCoreComponents(eng::TypeRegistry& registry) {
  registry.RegisterEnum<SystemLanguage>();

  registry.Register<Localization>("Localization");
  registry.Register<VexoEvent::EventManager>("EventManager");
}
