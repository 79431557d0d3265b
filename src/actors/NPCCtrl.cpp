#include "actors/NPCCtrl.hpp"

#include "engine/data/TypeRegistry.hpp"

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

void NPCCtrl::Bind(eng::TypeBuilder<NPCCtrl>& b) {
  b.Field("moveOnStart", &NPCCtrl::moveOnStart)
      .Field("moveDir", &NPCCtrl::moveDir)
      .Property("move", &NPCCtrl::move)
      .Op("NpcMove", &NPCCtrl::NpcMove)
      .Op("NpcStop", &NPCCtrl::NpcStop);
}
