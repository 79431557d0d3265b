/*
 * Picks the first candidate rate within the inclusive limits; on mobile, chosen and display are
 * not consulted.
 */
#include "engine/gfx/FramePacing.hpp"

namespace eng {
namespace {

bool Usable(int rate) {
  return rate >= kMinFrameRate && rate <= kMaxFrameRate;
}

}  // namespace

int ChooseFrameRate(bool mobile, int gameRate, int chosen, int display) {
  if (mobile) return Usable(gameRate) ? gameRate : kFallbackFrameRate;
  if (Usable(chosen)) return chosen;
  // A chosen rate of 300 is above 240, so a display rate of 144 is used instead.
  if (Usable(display)) return display;
  return kFallbackFrameRate;
}

}  // namespace eng
