#pragma once
// Feeds the player's animator its state every frame, from the PlayerCtrl on this node or a
// parent; moving on the ground shows as walking.
#include "actors/CharacterAnim.hpp"
#include "actors/PlayerCtrl.hpp"

class PlayerAnim : public CharacterAnim {
 public:
  eng::Handle<PlayerCtrl> m_playerCtrl;
  PlayerCtrl* MPlayerCtrl() { return LookUp(m_playerCtrl); }

  static void Bind(eng::TypeBuilder<PlayerAnim>& b);

 protected:
  PlayerCtrlBase* Controller() override { return MPlayerCtrl(); }
};
