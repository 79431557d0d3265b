#pragma once
// Script commands that play input and check positions: touch-down ID X Y, touch-move ID X Y,
// touch-up ID, touch-down-world ID X Y, touch-move-world ID X Y (a world point seen through
// InputSystem::WorldToScreen, so one script fits every screen), key NAME, key-down NAME,
// key-up NAME, tap-world X Y,
// drag-world X1 Y1 X2 Y2 SECONDS, expect near NODEPATH X Y TOLERANCE. The harness adapts its
// frame runner to FrameRunner and forwards each command here.
//
// touch-*, key-down and key-up only queue the event (it arrives with the next frame). key
// presses for one frame and releases (two frames). tap-world and drag-world use the finger
// kScriptFingerId at the world point seen through InputSystem::WorldToScreen; tap-world holds
// it 2 frames; drag-world holds it still for kDragHoldSeconds (so a long press begins), moves
// it in equal per-frame steps over SECONDS and lifts it.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

constexpr int kScriptFingerId = 1000;
constexpr double kDragHoldSeconds = 0.6;

class FrameRunner {
 public:
  virtual ~FrameRunner() = default;
  virtual void RunFrames(int frames) = 0;
  virtual double FrameTime() const = 0;
};

struct InputCommandInfo {
  const char* name;
  const char* usage;
};
const std::vector<InputCommandInfo>& InputCommandList();

// Runs one command of the list; false with a message on bad arguments, a missing input
// system or node, or a failed check.
bool RunInputCommand(std::string_view name, const std::vector<std::string>& args, Engine& engine,
                     FrameRunner& frames, std::string& error);

}  // namespace eng
