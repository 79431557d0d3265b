#pragma once
// Script commands that work the UI through the real pointer path: press NODEPATH,
// release NODEPATH, click NODEPATH (press, one frame, release, one frame), hold NODEPATH
// SECONDS, expect text NODEPATH "TEXT", expect focus NODEPATH (the visible focus ring is on it;
// "none": no ring), expect contrast MINIMUM (every shown text, screen or world, reads at least
// MINIMUM : 1 against what is drawn behind it; see ContrastCheck.hpp), expect still SECONDS (the
// screen SECONDS later is the same picture). A press goes down at the centre of the element's
// rectangle with a finger of its own per element (so two elements can be held at once), and
// fails with a message when the element is inactive, catches no touches, refuses presses or
// is covered by another element. NODEPATH is absolute from the scene's roots (leading "/"
// optional).
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputCommands.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

class Engine;
class Node;
class PointerTarget;

constexpr int kUiFirstFingerId = 2000;

const std::vector<InputCommandInfo>& UiCommandList();
bool RunUiCommand(std::string_view name, const std::vector<std::string>& args, Engine& engine, FrameRunner& frames,
                  std::string& error);

// The point a press on `n` would use, after checking that a finger there reaches `n`.
bool UiPressPoint(Node* n, Vec2& point, std::string& error);

}  // namespace eng
