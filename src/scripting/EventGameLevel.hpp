#pragma once
// Ends the level from level scripting, with a win or a loss; only while the game is in Play, so
// a second result, or one arriving on a menu, is ignored. Sits on the level root.
#include "engine/scene/Component.hpp"
#include "game/PlayLevel.hpp"

class EventGameLevel : public eng::Component {
 public:
  eng::Handle<PlayLevel> playLevel;  // found on the same object at start

  void Start() override;
  void EventResult(bool result);

  static void Bind(eng::TypeBuilder<EventGameLevel>& b);
};
