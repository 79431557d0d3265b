#include "actors/Trap.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"

void Trap::OnTrap() {
  eng::Log::Info("触发陷阱了");
  GameCtrl* gc = GameCtrl::Instance();
  PlayerCtrlBase* player = PlayerCtrlBase::Current();
  // A level that is over stays as it ended, and a sheep dies once.
  if (gc && gc->HasLevelResult()) return;
  if (player && player->isDying) return;
  PlaySound("Lose");
  if (player) {
    player->isDying = true;
    player->ForceJump();  // the death hop works although the player is dying
  } else {
    eng::Log::Error("Trap: no current player");
  }
  Invoke("GameOver", kLossDelay, [] {
    if (GameCtrl* g = GameCtrl::Instance()) g->LevelResult(false);
  });
}

void Trap::Bind(eng::TypeBuilder<Trap>& b) {
  b.Field("spriteList", &Trap::spriteList).Field("trapType", &Trap::trapType).Op("OnTrap", &Trap::OnTrap);
}
