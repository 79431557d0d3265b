#pragma once
// What the in-game screens share: reaching one another through the game controller's panel
// references, and the fade between levels.
#include <functional>
#include <string_view>

#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"

namespace ingame {

// The panel of type T on the controller's node reference `slot`; null, with one diagnostic line
// naming `who`, when the controller, the reference or the panel is missing.
template <typename T>
T* Panel(eng::Handle<eng::Node> GameCtrl::*slot, std::string_view who) {
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return nullptr;
  const eng::Handle<eng::Node>& node = gc->*slot;
  T* panel = node ? node->GetComponent<T>() : nullptr;
  if (!panel) eng::Log::ErrorS("GameCtrl.", who, node ? " has no panel of its kind" : " is not set");
  return panel;
}

// The controller's fade mask, running `midpoint` (may be empty) under full cover. Without a mask
// the step still runs, at once.
void FadeThen(std::function<void()> midpoint);

// The way home from a level: the main menu shows, the level is released, the play screen goes.
void BackToMainMenu();

}  // namespace ingame
