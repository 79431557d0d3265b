/*
 * Runs frames until one asks to stop, pacing each present at the previous frame's rate; hidden
 * frames wait for an event instead of the pacer's End.
 */
#include "engine/platform/MainLoop.hpp"

#include "engine/gfx/FramePacing.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

void RunMainLoop(const std::function<LoopStep(double seconds)>& frame, double hiddenWait) {
  FramePacer pacer;
  int rate = kFallbackFrameRate;  // the last frame's, for the present of this one
  for (;;) {
    if (RenderSystem* render = RenderSystem::Current())
      render->SetBeforePresent([&pacer, &rate] { pacer.WaitToPresent(rate); });
    const LoopStep step = frame(pacer.Begin());
    rate = step.rate;
    if (!step.go) {
      // The hook holds references to `pacer` and `rate`, locals that die on return.
      if (RenderSystem* render = RenderSystem::Current()) render->SetBeforePresent(nullptr);  // the pacer goes
      return;
    }
    if (step.hidden) {
      RenderSystem::WaitForEvent(hiddenWait);
      continue;
    }
    pacer.End(step.rate);
  }
}

}  // namespace eng
