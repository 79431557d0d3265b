#include "actors/NPCCtrl.hpp"

void NPCCtrl::Start() {
  if (moveOnStart) move = true;
}

void NPCCtrl::LateUpdate() {
  if (move) Move(static_cast<float>(moveDir));
}

void NPCCtrl::NpcMove(int dir) {
  moveDir = dir;
  move = true;
}

void NPCCtrl::NpcStop() {
  move = false;
  Move(0);
}
