/*
 * Hands the type registry three enums first and then four components, each component under a
 * string equal to its class name.
 */
#include "game/GameRegistration.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "game/GameCamera.hpp"
#include "game/GameCtrl.hpp"
#include "game/LevelCtrl.hpp"
#include "game/PlayLevel.hpp"

void RegisterGameComponents(eng::TypeRegistry& r) {
  r.RegisterEnum<EGameState>();
  r.RegisterEnum<ELevelType>();
  r.RegisterEnum<GameOrientation>();

  r.Register<GameCtrl>("GameCtrl");
  r.Register<GameCamera>("GameCamera");
  r.Register<PlayLevel>("PlayLevel");
  r.Register<LevelCtrl>("LevelCtrl");
}
