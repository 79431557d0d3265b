/*
 * Sets a wolf's run speed from where the wolf, the player and the end point stand at the moment of
 * the call. The arithmetic sits in a static function that reports when no speed can be found, and
 * the wolf then keeps the one it has.
 */
#include "actors/SleepWolfSpeedCtrl.hpp"

#include "actors/PlayerCtrl.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/services/Log.hpp"

bool SleepWolfSpeedCtrl::WolfSpeed(float xEnd, float xWolf, float xPlayer, float playerSpeed, float& speed) {
  if (playerSpeed == 0) return false;
  float playerTime = (xEnd - xPlayer) / playerSpeed + kLag;  // s until the wolf should arrive
  if (playerTime == 0) return false;
  // With the end at 20, the player at 4 and a player speed of 8, the time is 2 + 0.5 = 2.5 s; a
  // wolf at 10 then gets 10 / 2.5 = 4 m/s.
  speed = (xEnd - xWolf) / playerTime;
  return true;
}

void SleepWolfSpeedCtrl::SetWolfSpeed() {
  PlayerCtrlBase* player = PlayerCtrlBase::Current();
  if (!endPos || !wolfCtrl || !player) {
    eng::Log::Error("SleepWolfSpeedCtrl on " + node()->Path() +
                    ": endPos, wolfCtrl or the player is missing");
    return;
  }
  float speed = wolfCtrl->m_MoveSpeed;
  if (!WolfSpeed(endPos->Position().x, wolfCtrl->node()->Position().x, player->node()->Position().x,
                 player->m_MoveSpeed, speed)) {
    eng::Log::Error(
        "SleepWolfSpeedCtrl: the player is half a second's run past the end point (or has no speed); "
        "the wolf keeps its speed");
    return;
  }
  wolfCtrl->m_MoveSpeed = speed;
}

void SleepWolfSpeedCtrl::Bind(eng::TypeBuilder<SleepWolfSpeedCtrl>& b) {
  b.Field("endPos", &SleepWolfSpeedCtrl::endPos, eng::Required)
      .Field("wolfCtrl", &SleepWolfSpeedCtrl::wolfCtrl, eng::Required)
      .Op("SetWolfSpeed", &SleepWolfSpeedCtrl::SetWolfSpeed);
}
