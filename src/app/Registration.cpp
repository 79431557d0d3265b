// Every component type the game knows is registered from here, one list per subsystem.
#include "app/Registration.hpp"

#include "engine/TypeRegistry.hpp"

namespace app {

void RegisterAllComponents(eng::TypeRegistry& registry) {
  // The engine's pseudo-type "Node" registers itself with the registry. Each subsystem adds
  // its own line here, in this order, as it arrives:
  //   RegisterEngineComponents(registry);     src/engine (sprites, physics, camera, UI)
  //   RegisterCoreComponents(registry);       src/core
  //   RegisterActorsComponents(registry);     src/actors
  //   RegisterScriptingComponents(registry);  src/scripting
  //   RegisterActsComponents(registry);       src/acts
  //   RegisterUiComponents(registry);         src/ui
  //   RegisterGameComponents(registry);       src/game
  //   RegisterShellComponents(registry);      src/shell
  //   RegisterSdkComponents(registry);        src/sdk
  (void)registry;
}

}  // namespace app
