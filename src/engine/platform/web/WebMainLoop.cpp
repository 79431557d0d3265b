// The browser's frame loop: the page calls the frame each time it draws. Sleeping on the main
// thread would freeze the page, so the frame budget is the page's own (the display's rate).
#include <emscripten.h>

#include "engine/platform/MainLoop.hpp"

namespace eng {
namespace {

std::function<bool()> gFrame;

void OneFrame() {
  if (!gFrame()) emscripten_cancel_main_loop();
}

}  // namespace

void RunMainLoop(const std::function<bool()>& frame, const std::function<double()>&) {
  gFrame = frame;
  // Simulated as an infinite loop: the call does not return, and the caller's stack stays.
  emscripten_set_main_loop(OneFrame, 0, 1);
}

}  // namespace eng
