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
  return since;
}

void FramePacer::End(int rate) {
  const auto budget = std::chrono::duration<double>(1.0 / (Usable(rate) ? rate : kFallbackFrameRate));
  const auto spent = Clock::now() - start_;
  if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

}  // namespace eng
