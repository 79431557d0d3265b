#pragma once
// What harness commands see of the harness. A command gets its arguments (already split, with
// quoted arguments unquoted) and returns true, or false with a message in `error`, which the
// harness prints as "FILE:LINE: <error>" before exiting 1. Commands that take time run frames
// through the harness so the engine's fixed frame time applies.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

class Harness;

using HarnessCommand =
    std::function<bool(Harness& h, const std::vector<std::string>& args, std::string& error)>;

class Harness {
 public:
  virtual ~Harness() = default;
  // Registers "name" (for "expect near", name is "expect near"; the harness matches the longest
  // registered prefix of words). A duplicate name replaces nothing and is a startup error.
  virtual void AddCommand(const std::string& name, const std::string& usage, HarnessCommand fn) = 0;
  virtual eng::Engine& Engine() = 0;
  // Runs whole frames of the fixed frame time (1/30 s).
  virtual void RunFrames(int frames) = 0;
  // Runs frames until at least `seconds` of game time have passed.
  virtual void RunSeconds(double seconds) = 0;
  virtual double FrameTime() const = 0;
  // Loads the main scene (data/scenes/Main.json) and runs one frame so it is live.
  virtual void Boot(const std::string& scene = "Main") = 0;
  virtual bool Booted() const = 0;
  // A path named in a script: relative paths are taken from the script's own folder, so a
  // script runs the same from any working folder.
  virtual std::string ScriptPath(const std::string& path) const = 0;
};

// Parses "1.5", "-2" and so on; false on anything else.
bool ParseFloat(const std::string& s, float& out);
bool ParseInt(const std::string& s, int& out);

}  // namespace app
