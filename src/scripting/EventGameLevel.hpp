#pragma once
// Ends the level from level scripting, with a win or a loss, through the controller's one gate
// for level results: a second result is ignored, one arriving under the pause or hint screen
// waits for play to resume. Sits on the level root.
#include "engine/scene/Component.hpp"
#include "game/PlayLevel.hpp"

class EventGameLevel : public eng::Component {
 public:
  eng::Handle<PlayLevel> playLevel;  // found on the same object at start

  void Start() override;
  void EventResult(bool result);

  static void Bind(eng::TypeBuilder<EventGameLevel>& b);
};
