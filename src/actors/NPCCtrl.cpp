#include "actors/NPCCtrl.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "game/GameCtrl.hpp"

void NPCCtrl::Start() {
  if (moveOnStart) move = true;
}

void NPCCtrl::LateUpdate() {
  if (!move) return;
  // Outside play a walker stops, but a leap under way lands where it was going: stopped in
  // mid-air, a wolf paused over a pit would drop into it.
  GameCtrl* game = GameCtrl::Instance();
  if (game && game->GameState() != EGameState::Play && !IsGrounded()) return;
  Move(static_cast<float>(moveDir));
}

void NPCCtrl::NpcMove(int dir) {
  moveDir = dir;
  move = true;
}

void NPCCtrl::NpcStop() {
  move = false;
  Move(0);
}

void NPCCtrl::Bind(eng::TypeBuilder<NPCCtrl>& b) {
  b.Field("moveOnStart", &NPCCtrl::moveOnStart)
      .Field("moveDir", &NPCCtrl::moveDir)
      .Property("move", &NPCCtrl::move)
      .Op("NpcMove", &NPCCtrl::NpcMove)
      .Op("NpcStop", &NPCCtrl::NpcStop);
}
