#pragma once
// The script runner behind `sheepish --headless --script FILE`. A script is one command per
// line; `#` starts a comment line; arguments are split on blanks, "..." keeps blanks (with \"
// and \\ inside). The first failing line prints "FILE:LINE: <message>" and ends the run; inside
// an included script the message names the included file and line too.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/HarnessApi.hpp"

namespace app {

class ScriptHarness : public Harness {
 public:
  static constexpr double kFrameTime = 1.0 / 30.0;  // seconds of game time per frame

  explicit ScriptHarness(eng::Engine& engine);

  void AddCommand(const std::string& name, const std::string& usage, HarnessCommand fn) override;
  eng::Engine& Engine() override { return engine_; }
  void RunFrames(int frames) override;
  void RunSeconds(double seconds) override;
  double FrameTime() const override { return kFrameTime; }
  void Boot(const std::string& scene = "Main") override;
  bool Booted() const override { return booted_; }
  std::string ScriptPath(const std::string& path) const override;

  // 0 when every line held; 1 after the first failure (or a broken command table).
  int RunFile(const std::string& file);
  int Run(std::istream& in, const std::string& fileName);
  // One usage line per command, sorted.
  std::string Usage() const;
  // Called after every frame with the count of frames run so far (the determinism test records
  // every body's transform here). Empty: nothing is called.
  void SetAfterFrame(std::function<void(int frame)> fn) { afterFrame_ = std::move(fn); }

 private:
  struct Command {
    std::string usage;
    HarnessCommand fn;
  };
  bool RunLine(const std::string& line, std::string& error);
  // `include PATH`: runs another script's lines here, PATH relative to the including script.
  bool Include(const std::string& path, std::string& error);

  eng::Engine& engine_;
  std::map<std::string, Command> commands_;
  size_t maxWords_ = 1;
  std::vector<std::string> startupErrors_;
  bool booted_ = false;
  int framesRun_ = 0;
  std::function<void(int frame)> afterFrame_;
  std::string scriptDir_;
  int includeDepth_ = 0;
};

// Splits a script line into arguments; false with a message on an unterminated quote.
bool SplitArgs(const std::string& line, std::vector<std::string>& out, std::string& error);

// Every command the harness knows, one AddXxxCommands call per subsystem.
void AddAllCommands(Harness& h);
void AddCoreCommands(Harness& h);
void AddRenderCommands(Harness& h);

}  // namespace app
