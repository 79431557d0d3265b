#pragma once
// Tunes a sleeping wolf's run so that it reaches the end point half a second after the player
// would at full speed.
#include "actors/NPCCtrl.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"

class SleepWolfSpeedCtrl : public eng::Component {
 public:
  static constexpr float kLag = 0.5f;  // s the wolf arrives after the player

  eng::Handle<eng::Node> endPos;
  eng::Handle<NPCCtrl> wolfCtrl;

  void SetWolfSpeed();
  // (xEnd - xWolf) / ((xEnd - xPlayer) / playerSpeed + kLag); false, with `speed` untouched,
  // when the player is exactly that half second's run past the end or has no speed.
  static bool WolfSpeed(float xEnd, float xWolf, float xPlayer, float playerSpeed, float& speed);

  static void Bind(eng::TypeBuilder<SleepWolfSpeedCtrl>& b);
};
