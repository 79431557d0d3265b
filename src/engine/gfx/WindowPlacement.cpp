#include "engine/gfx/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

RectI MinimumSize(const RectI& work) {
  return {0, 0, std::min(kMinWindowWidth, std::max(1, work.w)), std::min(kMinWindowHeight, std::max(1, work.h))};
}

RectI FitSize(RectI wanted, const RectI& work, int frameW, int frameH) {
  const RectI least = MinimumSize(work);
  const int roomW = std::max(least.w, work.w - std::max(0, frameW));
  const int roomH = std::max(least.h, work.h - std::max(0, frameH));
  wanted.w = std::max(wanted.w, 1);
  wanted.h = std::max(wanted.h, 1);
  const double scale = std::min({1.0, static_cast<double>(roomW) / wanted.w, static_cast<double>(roomH) / wanted.h});
  // Shrinking stops at the minimum; a window asked smaller than that is left as asked.
  const int w = std::max(static_cast<int>(std::floor(wanted.w * scale)), std::min(least.w, wanted.w));
  const int h = std::max(static_cast<int>(std::floor(wanted.h * scale)), std::min(least.h, wanted.h));
  wanted.w = std::min(w, roomW);
  wanted.h = std::min(h, roomH);
  return wanted;
}

namespace {

// How much of the window's top edge (its title bar) lies on `area`, in pixels.
int TopEdgeOn(const RectI& window, const RectI& area) {
  if (window.y < area.y || window.y >= area.y + area.h) return 0;
  const int left = std::max(window.x, area.x);
  const int right = std::min(window.x + window.w, area.x + area.w);
  return std::max(0, right - left);
}

RectI Centred(RectI size, const RectI& area) {
  size.x = area.x + (area.w - size.w) / 2;
  size.y = area.y + (area.h - size.h) / 2;
  return size;
}

}  // namespace

RectI PlaceWindow(const std::optional<RectI>& remembered, RectI wanted, const std::vector<RectI>& work) {
  if (remembered && remembered->w > 0 && remembered->h > 0) {
    for (const RectI& area : work) {
      if (TopEdgeOn(*remembered, area) < std::min(kMinVisible, remembered->w)) continue;
      RectI placed = FitSize(*remembered, area);
      // Shrunk to fit, it may still hang over the area's right or bottom edge: slide it in.
      placed.x = std::clamp(remembered->x, area.x, std::max(area.x, area.x + area.w - placed.w));
      placed.y = std::clamp(remembered->y, area.y, std::max(area.y, area.y + area.h - placed.h));
      return placed;
    }
  }
  const RectI& first = work.front();
  return Centred(FitSize(wanted, first), first);
}

}  // namespace eng
