#include "actors/Trap.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"

void Trap::OnTrap() {
  eng::Log::Info("触发陷阱了");
  PlaySound("Lose");
  GameCtrl* gc = GameCtrl::Instance();
  if (gc && gc->curPlayer) {
    gc->curPlayer->isDying = true;
    gc->curPlayer->ForceJump();  // the death hop works although the player is dying
  } else {
    eng::Log::Error("Trap: no current player");
  }
  Invoke("GameOver", kLossDelay, [] {
    if (GameCtrl* g = GameCtrl::Instance()) g->GameOver(false, false);
  });
}
