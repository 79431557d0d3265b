/*
 * Runs one text command of a test script: finds it in the command list, checks the number of
 * arguments against its usage text, then takes the branch for its name. The two scene commands
 * only read nodes and need no input system. The others inject input, and some also step frames
 * through the runner so that the game lives through a press, a tap or a drag before the next
 * command. Failures come back as false with a message in `error`.
 */
#include "engine/input/InputCommands.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Engine.hpp"

namespace eng {

namespace {

// The whole string must be a finite number: "1.5x", "nan" and "1e999" are refused. `out` is
// written even on failure.
bool Number(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

bool Integer(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  out = static_cast<int>(v);
  return end == s.c_str() + s.size();
}

std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Parses args[from..] as numbers into out; names the first bad one.
bool Numbers(const std::vector<std::string>& args, size_t from, std::vector<float>& out, std::string& error) {
  for (size_t i = from; i < args.size(); ++i) {
    float v;
    if (!Number(args[i], v)) {
      error = "not a number: '" + args[i] + "'";
      return false;
    }
    // Appended from index 0 whatever `from` is, so with `from` 1 the value of args[1] is out[0].
    out.push_back(v);
  }
  return true;
}

// world: X Y are a world point, put on the screen through the camera as it stands now.
bool InjectTouchCommand(InputSystem& in, TouchPhase phase, const std::vector<std::string>& args, std::string& error,
                        bool world = false) {
  int id;
  if (!Integer(args[0], id)) {
    error = "not a finger id: '" + args[0] + "'";
    return false;
  }
  // The result here is read from `error`, as in InjectKeyCommand, so callers must pass it in
  // empty. args[0] and the two coordinates exist because RunInputCommand has already checked the
  // count.
  if (phase == TouchPhase::Ended) {
    if (!in.InjectTouchUp(id)) error = "finger " + args[0] + " is not down";
    return error.empty();
  }
  std::vector<float> xy;
  if (!Numbers(args, 1, xy, error)) return false;
  const Vec2 at = world ? in.WorldToScreen({xy[0], xy[1]}) : Vec2{xy[0], xy[1]};
  in.InjectTouch(id, phase, at.x, at.y);
  return true;
}

bool InjectKeyCommand(InputSystem& in, const std::string& name, bool down, std::string& error) {
  if (!in.InjectKey(name, down)) error = "unknown key '" + name + "'";
  return error.empty();
}

}  // namespace

// The usage text is not just help: its words set how many arguments a command takes, so it must
// repeat the name and use single spaces. A new entry also needs its own branch in RunInputCommand,
// ahead of the drag at the end.
const std::vector<InputCommandInfo>& InputCommandList() {
  static const std::vector<InputCommandInfo> list = {
      {"touch-down", "touch-down ID X Y"},
      {"touch-move", "touch-move ID X Y"},
      {"touch-up", "touch-up ID"},
      {"touch-down-world", "touch-down-world ID X Y"},
      {"touch-move-world", "touch-move-world ID X Y"},
      {"mouse-move", "mouse-move X Y"},
      {"key", "key NAME"},
      {"key-down", "key-down NAME"},
      {"key-up", "key-up NAME"},
      {"pad", "pad BUTTON"},
      {"pad-down", "pad-down BUTTON"},
      {"pad-up", "pad-up BUTTON"},
      {"pad-stick", "pad-stick X Y"},
      {"background", "background"},  // as the window losing the focus or being minimised
      {"tap-world", "tap-world X Y"},
      {"drag-world", "drag-world X1 Y1 X2 Y2 SECONDS"},
      {"expect near", "expect near NODEPATH X Y TOLERANCE"},
      {"print bodies", "print bodies"},
  };
  return list;
}

bool RunInputCommand(std::string_view name, const std::vector<std::string>& args, Engine& engine,
                     FrameRunner& frames, std::string& error) {
  const InputCommandInfo* info = nullptr;
  for (const auto& c : InputCommandList())
    if (name == c.name) info = &c;
  if (!info) {
    error = "unknown input command '" + std::string(name) + "'";
    return false;
  }
  // The usage names one argument per word after the command's own words.
  std::string_view usage = info->usage;
  // For "expect near NODEPATH X Y TOLERANCE" there are 5 spaces and the name has 2 words, so 5 + 1
  // - 2 = 4 arguments. "background" gives 0 + 1 - 1 = 0.
  size_t words = 0, nameWords = 1;
  for (char ch : usage) words += ch == ' ';
  for (char ch : name) nameWords += ch == ' ';
  words = words + 1 - nameWords;
  if (args.size() != words) {
    error = "usage: " + std::string(usage);
    return false;
  }

  if (name == "expect near") {
    std::vector<float> v;
    if (!Numbers(args, 1, v, error)) return false;
    std::string path = args[0].starts_with('/') ? args[0] : "/" + args[0];
    Node* node = engine.Find(path);
    if (!node) {
      error = "no node " + path;
      return false;
    }
    Vec2 p = node->Position().xy();
    // Only x and y count, and a distance equal to the tolerance passes. No frame is run, so the
    // node is judged where it stands now.
    if ((p - Vec2{v[0], v[1]}).Length() <= v[2]) return true;
    error = "expected near (" + Fmt(v[0]) + ", " + Fmt(v[1]) + ") ± " + Fmt(v[2]) + ", got (" + Fmt(p.x) + ", " +
            Fmt(p.y) + ")";
    return false;
  }

  if (name == "print bodies") {
    // Every physics body's world position and rotation, exactly (hexadecimal floats), in scene
    // order on stdout: two builds (or machines) that play the same inputs must print the same.
    std::function<void(const Node&)> walk = [&](const Node& node) {
      if (node.GetComponent<Rigidbody2D>() && node.ActiveInHierarchy()) {
        const Vec3 p = node.Position();
        std::printf("body %s %a %a %a\n", node.Path().c_str(), static_cast<double>(p.x), static_cast<double>(p.y),
                    static_cast<double>(node.Rotation()));
      }
      for (size_t i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    walk(*engine.SceneRoot());
    std::fflush(stdout);
    return true;
  }

  // Looked up only now, so the two commands above also work in an engine without input.
  InputSystem* in = engine.GetSystem<InputSystem>();
  if (!in) {
    error = "no input system";
    return false;
  }
  if (name == "touch-down") return InjectTouchCommand(*in, TouchPhase::Began, args, error);
  if (name == "touch-move") return InjectTouchCommand(*in, TouchPhase::Moved, args, error);
  if (name == "touch-up") return InjectTouchCommand(*in, TouchPhase::Ended, args, error);
  if (name == "touch-down-world") return InjectTouchCommand(*in, TouchPhase::Began, args, error, true);
  if (name == "touch-move-world") return InjectTouchCommand(*in, TouchPhase::Moved, args, error, true);
  if (name == "background") {
    in->InjectBackground();
    frames.RunFrames(1);
    return true;
  }
  if (name == "key-down") return InjectKeyCommand(*in, args[0], true, error);
  if (name == "key-up") return InjectKeyCommand(*in, args[0], false, error);
  if (name == "pad" || name == "pad-down" || name == "pad-up") {
    PadButton button{};
    if (!kPadButtonNames.ValueOf(args[0], button)) {
      error = "unknown controller button '" + args[0] + "'";
      return false;
    }
    if (name != "pad-up") in->InjectPadButton(button, true);
    // A full press takes two frames, one with the button down and one after its release. pad-down
    // and pad-up run none, leaving the script to step time.
    if (name == "pad") {
      frames.RunFrames(1);
      in->InjectPadButton(button, false);
      frames.RunFrames(1);
    } else if (name == "pad-up") {
      in->InjectPadButton(button, false);
    }
    return true;
  }
  if (name == "key") {
    if (!InjectKeyCommand(*in, args[0], true, error)) return false;
    frames.RunFrames(1);
    in->InjectKey(args[0], false);
    frames.RunFrames(1);
    return true;
  }

  // What is left takes numbers only. Any name not matched by a branch below is run as drag-world
  // and must have its five values.
  std::vector<float> v;
  if (!Numbers(args, 0, v, error)) return false;
  if (name == "pad-stick") {
    in->InjectPadStick({v[0], v[1]});
    return true;
  }
  if (name == "mouse-move") {
    in->InjectMouseMove(v[0], v[1]);
    return true;
  }
  if (name == "tap-world") {
    // Converted once, so the finger lifts at the same screen point even if the camera moves
    // meanwhile. At 1/30 s a frame the hold is about 0.07 s, well inside TapGesture's default 0.3
    // s.
    Vec2 s = in->WorldToScreen({v[0], v[1]});
    in->InjectTouch(kScriptFingerId, TouchPhase::Began, s.x, s.y);
    frames.RunFrames(2);
    in->InjectTouch(kScriptFingerId, TouchPhase::Ended, s.x, s.y);
    frames.RunFrames(1);
    return true;
  }
  // drag-world
  if (v[4] < 0) {
    error = "negative duration " + args[4];
    return false;
  }
  // The frame counts below divide by this, so a runner that reports no frame time gets 1/30 s.
  double ft = frames.FrameTime() > 0 ? frames.FrameTime() : 1.0 / 30;
  // Both ends are fixed on the screen before the press, so a camera that moves during the drag
  // does not bend the path.
  Vec2 from = in->WorldToScreen({v[0], v[1]}), to = in->WorldToScreen({v[2], v[3]});
  in->InjectTouch(kScriptFingerId, TouchPhase::Began, from.x, from.y);
  // Rounded up so the hold is not cut short: at 1/30 s a frame it takes 18 frames, past the 15
  // that LongPressGesture's default 0.5 s needs. The tiny subtraction keeps a quotient a hair
  // above 18 from becoming 19.
  frames.RunFrames(static_cast<int>(std::ceil(kDragHoldSeconds / ft - 1e-9)));
  // One second at 1/30 s gives 30 steps. A duration of 0 still gives one step, which jumps
  // straight to the end and avoids dividing by zero below.
  int steps = std::max(1, static_cast<int>(std::lround(v[4] / ft)));
  for (int i = 1; i <= steps; ++i) {
    // Worked out from the start each time rather than added up, so rounding does not build up and
    // the last step has the factor 1.
    Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
    in->InjectTouch(kScriptFingerId, TouchPhase::Moved, p.x, p.y);
    frames.RunFrames(1);
  }
  in->InjectTouch(kScriptFingerId, TouchPhase::Ended, to.x, to.y);
  frames.RunFrames(1);
  return true;
}

}  // namespace eng
