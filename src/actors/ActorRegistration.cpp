/*
 * Puts the enums in first and PlayerCtrlBase ahead of PlayerCtrl and NPCCtrl, which both name it
 * as their base.
 */
#include "actors/ActorRegistration.hpp"

#include "actors/NPCCtrl.hpp"
#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/Keys.hpp"

void RegisterActorComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<eng::Key>();
  r.RegisterEnum<eng::PadButton>();

  r.Register<PlayerCtrlBase>("PlayerCtrlBase");
  r.Register<PlayerCtrl>("PlayerCtrl", "PlayerCtrlBase");
  r.Register<NPCCtrl>("NPCCtrl", "PlayerCtrlBase");
}
