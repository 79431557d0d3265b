#include "engine/platform/MainLoop.hpp"

#include "engine/gfx/FramePacing.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

void RunMainLoop(const std::function<LoopStep(double seconds)>& frame, double hiddenWait) {
  FramePacer pacer;
  for (;;) {
    const LoopStep step = frame(pacer.Begin());
    if (!step.go) return;
    if (step.hidden) {
      RenderSystem::WaitForEvent(hiddenWait);
      continue;
    }
    pacer.End(step.rate);
  }
}

}  // namespace eng
