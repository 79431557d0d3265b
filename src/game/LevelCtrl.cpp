#include "game/LevelCtrl.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

namespace {
// The player while this level is played and still has no result; null otherwise.
IPlayer* PlayerWithoutResult() {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc || gc->HasLevelResult()) return nullptr;
  return gc->curPlayer.Get();
}
}  // namespace

void LevelCtrl::PlayerSuccess() {
  IPlayer* player = PlayerWithoutResult();
  // A dying sheep does not win, so it is not cheered either.
  if (told_ || !player || player->IsDying()) return;
  told_ = true;
  player->Success();
}

void LevelCtrl::PlayerFailed() {
  IPlayer* player = PlayerWithoutResult();
  if (told_ || !player) return;
  told_ = true;
  eng::Log::Info("LevelCtrl: the sheep is lost");
  player->Failed();
}

void LevelCtrl::Bind(eng::TypeBuilder<LevelCtrl>& b) {
  b.Op("PlayerSuccess", &LevelCtrl::PlayerSuccess).Op("PlayerFailed", &LevelCtrl::PlayerFailed);
}
