#pragma once
// A character driven by level scripting: walks in moveDir while `move` is set.
#include "actors/PlayerCtrlBase.hpp"

class NPCCtrl : public PlayerCtrlBase {
 public:
  bool moveOnStart = false;
  bool move = false;
  int moveDir = 0;  // -1 left, +1 right

  void Start() override;
  void LateUpdate() override;
  void NpcMove(int dir);
  void NpcStop();

  static void Bind(eng::TypeBuilder<NPCCtrl>& b);
};
