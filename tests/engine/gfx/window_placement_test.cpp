/*
 * Checks, on plain rectangles with no real window, how a window is sized and placed on the screens
 * at hand. FitSize is tried against one work area, PlaceWindow against a list of them, and its
 * shrunk result follows the same scaling. Rows are independent, and SCOPED_TRACE names the one
 * that broke.
 */
#include "engine/gfx/WindowPlacement.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

const RectI kFullHd{0, 0, 1920, 1050};  // 1080 less a 30 px panel

TEST(WindowPlacementTest, SizesFitTheWorkAreaKeepingTheirShape) {
  struct Case {
    const char* what;
    RectI wanted;
    RectI work;
    int frameW, frameH;
    int w, h;
  };
  // One scale serves both sides, the smaller of the two ratios, and fractions are dropped: a 2 by
  // 30 frame leaves 1022x570 of 1024x600, 570 / 750 is 0.76, and 1334 * 0.76 = 1013.84 gives 1013.
  const Case cases[] = {
      {"fits already: as asked", {0, 0, 1334, 750}, kFullHd, 0, 0, 1334, 750},
      {"a small screen: shrunk, same shape", {0, 0, 1334, 750}, {0, 0, 1024, 600}, 0, 0, 1024, 575},
      {"the frame counts too", {0, 0, 1334, 750}, {0, 0, 1024, 600}, 2, 30, 1013, 570},
      {"a tall work area: the width decides", {0, 0, 1334, 750}, {0, 0, 800, 1280}, 0, 0, 800, 449},
      {"shrunk, but never below the minimum", {0, 0, 4000, 500}, {0, 0, 1280, 720}, 0, 0, 1280, kMinWindowHeight},
      {"never grown", {0, 0, 320, 200}, kFullHd, 0, 0, 320, 200},
      {"a screen smaller than the minimum: the whole screen", {0, 0, 1334, 750}, {0, 0, 480, 320}, 0, 0, 480, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RectI got = FitSize(c.wanted, c.work, c.frameW, c.frameH);
    EXPECT_EQ(got.w, c.w);
    EXPECT_EQ(got.h, c.h);
  }
  // The minimum gives way to a smaller screen, or a window could be forced past its edges.
  EXPECT_EQ(MinimumSize({0, 0, 480, 320}), (RectI{0, 0, 480, 320}));
  EXPECT_EQ(MinimumSize(kFullHd), (RectI{0, 0, kMinWindowWidth, kMinWindowHeight}));
}

TEST(WindowPlacementTest, TheRememberedPlaceIsKeptWhileItsTitleBarIsOnAScreen) {
  const RectI left{0, 0, 1920, 1050};
  const RectI right{1920, 0, 1280, 1024};
  const RectI wanted{0, 0, 1334, 750};
  struct Case {
    const char* what;
    std::optional<RectI> remembered;
    std::vector<RectI> work;
    RectI want;
  };
  // Centring halves the spare room: (1920 - 1334) / 2 = 293 and (1050 - 750) / 2 = 150. A 900 wide
  // window at x 1800 would end at 2700, so it slides left to 1920 - 900 = 1020.
  const Case cases[] = {
      {"nothing remembered: centred on the first screen", std::nullopt, {left}, {293, 150, 1334, 750}},
      {"remembered: as it was", RectI{100, 80, 900, 520}, {left}, {100, 80, 900, 520}},
      {"on the second screen", RectI{2000, 100, 900, 520}, {left, right}, {2000, 100, 900, 520}},
      {"that screen is gone: back to the first, centred", RectI{2000, 100, 900, 520}, {left}, {293, 150, 1334, 750}},
      {"too big for its screen now: shrunk and slid in", RectI{1950, 10, 1900, 1000}, {left, right},
       {1920, 10, 1280, 673}},
      {"hanging off the right with its bar still grabbable", RectI{1800, 40, 900, 520}, {left}, {1020, 40, 900, 520}},
      {"title bar above the screen: not reachable", RectI{100, -200, 900, 520}, {left}, {293, 150, 1334, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceWindow(c.remembered, wanted, c.work), c.want);
  }
}

}  // namespace
}  // namespace eng
