#pragma once
// Makes the player jump whatever the jump rules say (ground, count, control lock).
#include "engine/scene/Component.hpp"

class EventPlayerJump : public eng::Component {
 public:
  void PlayerJump();

  static void Bind(eng::TypeBuilder<EventPlayerJump>& b);
};
