#pragma once
// Lets engine-side command logic run frames through the harness.
#include "app/HarnessApi.hpp"
#include "engine/input/InputCommands.hpp"

namespace app {

class HarnessFrames : public eng::FrameRunner {
 public:
  explicit HarnessFrames(Harness& h) : h_(h) {}
  void RunFrames(int frames) override { h_.RunFrames(frames); }
  double FrameTime() const override { return h_.FrameTime(); }

 private:
  Harness& h_;
};

}  // namespace app
