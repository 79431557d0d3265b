#pragma once
// What PlayerAnim and NPCAnim share: reading a controller's motion and leaving a death effect.
#include <string>

#include "actors/CharacterAnimState.hpp"

namespace eng {
class Node;
}
class PlayerCtrlBase;

// The controller's motion this frame; the game state comes from the game controller.
CharacterMotion ReadMotion(PlayerCtrlBase& ctrl);

// A copy of the template `path` at `where`'s world position with no rotation, destroyed 2 s
// later. Nothing for an empty path; a template that does not build is logged.
void LeaveDeathEffect(const std::string& path, const eng::Node& where);
