#pragma once
// Kills the player: the lose sound, the dying state, a last hop, and one second later the loss.
// A sheep dies once, and a level that already has its result is left as it ended.
#include <vector>

#include "engine/data/EnumTable.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Component.hpp"

// Which picture a trap shows; every kind behaves the same.
SHEEPISH_ENUM(TrapType, int, Spine = 0, Plant = 1, Wolf = 2, Bird = 3);

class Trap : public eng::Component {
 public:
  static constexpr float kLossDelay = 1.f;  // s from the trap to the game over

  std::vector<eng::Handle<eng::SpriteRenderer>> spriteList;
  TrapType trapType = TrapType::Spine;

  void OnTrap();

  static void Bind(eng::TypeBuilder<Trap>& b);
};
