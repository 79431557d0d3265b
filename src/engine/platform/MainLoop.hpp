#pragma once
// The windowed game's frame loop. On the desktop it runs here until the frame says stop,
// sleeping out each frame's budget; in the browser the page calls the frame when it draws
// (requestAnimationFrame) and RunMainLoop never returns: the caller's stack, and everything the
// frame uses on it, stays as it is while the page lives.

#include <functional>

namespace eng {

// `frame` runs one frame and says whether to go on; `budget` gives the seconds a frame may take
// (asked each frame: the rate may change in play).
void RunMainLoop(const std::function<bool()>& frame, const std::function<double()>& budget);

}  // namespace eng
