#include "app/UiCommands.hpp"

#include "engine/ui/UiCommands.hpp"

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

void AddUiCommands(Harness& h) {
  for (const auto& info : eng::UiCommandList()) {
    std::string name = info.name;
    h.AddCommand(name, info.usage, [name](Harness& harness, const std::vector<std::string>& args, std::string& error) {
      HarnessFrames frames(harness);
      return eng::RunUiCommand(name, args, harness.Engine(), frames, error);
    });
  }
}

}  // namespace app
