#include "engine/platform/MainLoop.hpp"

#include <chrono>
#include <thread>

namespace eng {

void RunMainLoop(const std::function<bool()>& frame, const std::function<double()>& budget) {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    const auto frameBudget = std::chrono::duration<double>(budget());
    const auto start = Clock::now();
    if (!frame()) return;
    const auto spent = Clock::now() - start;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
}

}  // namespace eng
