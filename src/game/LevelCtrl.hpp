#pragma once
// The level's end as the sheep feels it: level data calls PlayerSuccess where the way home
// opens and PlayerFailed where the sheep is killed (a trap, a wolf), so the player's own
// feedback (its sound, the ghost the scene hangs on Failed) runs once per level, never after the
// level already has its result.
#include "engine/scene/Component.hpp"

class LevelCtrl : public eng::Component {
 public:
  void PlayerSuccess();
  void PlayerFailed();

  static void Bind(eng::TypeBuilder<LevelCtrl>& b);

 private:
  bool told_ = false;  // one ending per level instance
};
