/*
 * Picks the frame rate and spaces frames on a steady clock. Each loop calls Begin, then
 * WaitToPresent if a frame is shown, then End, which waits only when WaitToPresent has not run
 * since Begin.
 */
#include "engine/gfx/FramePacing.hpp"

#include <thread>

namespace eng {
namespace {

bool Usable(int rate) {
  return rate >= kMinFrameRate && rate <= kMaxFrameRate;
}

}  // namespace

int ChooseFrameRate(bool mobile, int gameRate, int chosen, int display) {
  if (mobile) return Usable(gameRate) ? gameRate : kFallbackFrameRate;
  if (Usable(chosen)) return chosen;
  if (Usable(display)) return display;
  return kFallbackFrameRate;
}

double FramePacer::Begin() {
  const auto now = Clock::now();
  const double since = started_ ? std::chrono::duration<double>(now - start_).count() : 0.0;
  start_ = now;
  started_ = true;
  waited_ = false;
  return since;
}

void FramePacer::WaitToPresent(int rate) {
  const auto budget = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / (Usable(rate) ? rate : kFallbackFrameRate)));
  const auto now = Clock::now();
  // Stepping from the previous due time, not from now, keeps sleep overshoot from adding up; at 60
  // the step is about 16.7 ms.
  due_ = haveDue_ ? due_ + budget : now;
  if (due_ < now) due_ = now;
  haveDue_ = true;
  waited_ = true;
  std::this_thread::sleep_until(due_);
}

void FramePacer::End(int rate) {
  if (!waited_) WaitToPresent(rate);
}

}  // namespace eng
