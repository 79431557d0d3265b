#pragma once
// The windowed game's frame loop. On the desktop it runs here until the frame says stop, pacing
// each frame to its rate; in the browser the page calls the frame when it draws
// (requestAnimationFrame, which also stops for a hidden tab) and RunMainLoop never returns: the
// caller's stack, and everything the frame uses on it, stays as it is while the page lives.

#include <functional>

namespace eng {

// What a frame asks of the loop.
struct LoopStep {
  bool go = true;       // false: the game ends (no frame was run)
  bool hidden = false;  // the screen is hidden: wait for the window system, not for the rate
  int rate = 60;        // frames a second to pace the next frame at
};

// `frame` gets the seconds since the previous frame began (0 for the first). A hidden screen's
// loop sleeps until the window system has news, at most `hiddenWait` seconds.
void RunMainLoop(const std::function<LoopStep(double seconds)>& frame, double hiddenWait);

}  // namespace eng
