// The browser's frame loop: the page calls the frame each time it draws. Sleeping on the main
// thread would freeze the page, so the pace is the page's own (the display's rate), and a hidden
// tab gets no frames at all until it is shown again.
#include <emscripten.h>

#include "engine/gfx/FramePacing.hpp"
#include "engine/platform/MainLoop.hpp"

namespace eng {
namespace {

std::function<LoopStep(double)> gFrame;
FramePacer gPacer;

void OneFrame() {
  if (!gFrame(gPacer.Begin()).go) emscripten_cancel_main_loop();
}

}  // namespace

void RunMainLoop(const std::function<LoopStep(double seconds)>& frame, double) {
  gFrame = frame;
  // Simulated as an infinite loop: the call does not return, and the caller's stack stays.
  emscripten_set_main_loop(OneFrame, 0, 1);
}

}  // namespace eng
