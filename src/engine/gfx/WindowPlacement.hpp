#pragma once
// Where the desktop window opens and how big: the size and place the player left it at, kept
// inside the screen's work area (the desktop less its panels), never below a usable minimum.
// Pure arithmetic, so each rule is tested without a display.
#include <optional>
#include <vector>

namespace eng {

struct RectI {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const RectI&, const RectI&) = default;
};

// Smallest window, in screen pixels: the game's text stays readable and its buttons hittable.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 360;

// `wanted` (client area) shrunk, keeping its proportions, until it and the frame the window
// manager adds (`frameW` x `frameH`) fit inside `work`; never shrunk below the minimum (unless
// the work area itself is smaller), never grown.
RectI FitSize(RectI wanted, const RectI& work, int frameW = 0, int frameH = 0);

// The minimum window size on a work area: kMinWindow*, or the work area where it is smaller.
RectI MinimumSize(const RectI& work);

// The remembered window rectangle if at least `kMinVisible` pixels of each side of its top
// edge lie on one of the work areas (its title bar can be grabbed), fitted to that area; else
// `wanted` fitted and centred on the first work area. `work` must not be empty.
constexpr int kMinVisible = 64;
RectI PlaceWindow(const std::optional<RectI>& remembered, RectI wanted, const std::vector<RectI>& work);

}  // namespace eng
