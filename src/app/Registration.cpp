// Every component type the game knows is registered from here, one list per subsystem.
#include "app/Registration.hpp"

#include "actors/ActorRegistration.hpp"
#include "actors/AnimationRegistration.hpp"
#include "actors/DragRegistration.hpp"
#include "actors/PropRegistration.hpp"
#include "core/CoreRegistration.hpp"
#include "core/PoolRegistration.hpp"
#include "core/SoundManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/ui/UiRegistration.hpp"
#include "game/GameRegistration.hpp"
#include "scripting/EventRegistration.hpp"
#include "scripting/ScriptingRegistration.hpp"
#include "sdk/SdkRegistration.hpp"
#include "shell/PanelRegistration.hpp"
#include "shell/ShellRegistration.hpp"
#include "ui/UiRegistration.hpp"

namespace app {

void RegisterAllComponents(eng::TypeRegistry& registry) {
  // Layer by layer, lowest first: a type names only types below it as bases and field types.
  eng::RegisterPhysicsComponents(registry);
  eng::RegisterRenderComponents(registry);
  eng::RegisterAudioComponents(registry);
  eng::RegisterUiComponents(registry);
  eng::RegisterAnimComponents(registry);
  // core
  RegisterCoreComponents(registry);
  RegisterPoolComponents(registry);
  RegisterSoundComponents(registry);
  // game
  RegisterGameComponents(registry);
  // actors, scripting, ui (peers)
  RegisterActorComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterDragComponents(registry);
  RegisterPropComponents(registry);
  RegisterScriptingComponents(registry);
  RegisterEventComponents(registry);
  RegisterUiPanelComponents(registry);
  // shell, sdk
  RegisterShellComponents(registry);
  RegisterShellPanelComponents(registry);
  RegisterSdkComponents(registry);
}

}  // namespace app
