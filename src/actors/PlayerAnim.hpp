#pragma once
// Feeds the player's animator its state every frame, from the PlayerCtrl on this node or a
// parent; moving on the ground shows as walking.
#include "actors/CharacterAnim.hpp"

class PlayerCtrl;

class PlayerAnim : public CharacterAnim {
 public:
  static void Bind(eng::TypeBuilder<PlayerAnim>& b);

  PlayerAnim();

  eng::Handle<PlayerCtrl> m_playerCtrl;
  PlayerCtrl* MPlayerCtrl();

 protected:
  PlayerCtrlBase* Controller() override;
};
