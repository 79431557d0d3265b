#include "app/InputCommands.hpp"

#include "engine/input/InputCommands.hpp"

namespace app {

namespace {

class HarnessFrames : public eng::FrameRunner {
 public:
  explicit HarnessFrames(Harness& h) : h_(h) {}
  void RunFrames(int frames) override { h_.RunFrames(frames); }
  double FrameTime() const override { return h_.FrameTime(); }

 private:
  Harness& h_;
};

}  // namespace

void AddInputCommands(Harness& h) {
  for (const auto& info : eng::InputCommandList()) {
    std::string name = info.name;
    h.AddCommand(name, info.usage, [name](Harness& harness, const std::vector<std::string>& args, std::string& error) {
      HarnessFrames frames(harness);
      return eng::RunInputCommand(name, args, harness.Engine(), frames, error);
    });
  }
}

}  // namespace app
