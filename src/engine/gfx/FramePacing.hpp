#pragma once
// How fast the windowed game draws. A phone keeps the rate the game asks for (30 frames a second,
// kind to its battery); a desktop draws at a rate the player chose, else at the display's own
// refresh rate, so presentation synced to the display shows every frame once.
#include <chrono>

namespace eng {

inline constexpr int kMinFrameRate = 1;
inline constexpr int kMaxFrameRate = 240;
inline constexpr int kFallbackFrameRate = 60;  // a display that does not say its rate

// `chosen` and `display` are 0 when unset or unknown; out-of-range values count as unset.
int ChooseFrameRate(bool mobile, int gameRate, int chosen, int display);

// Paces the real-time loop so frames reach the screen evenly spaced, however long each took to
// make: Begin starts a frame, WaitToPresent (just before the frame is shown) waits for its turn,
// End waits out the turn of a frame that showed nothing (a still screen).
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Seconds since the previous frame began (0 for the first).
  double Begin();
  // Waits until the frame begun last is due on screen, `rate` frames a second after the last.
  // A frame already late is shown at once and the beat starts again from it, so one slow frame
  // is never followed by a hurried one.
  void WaitToPresent(int rate);
  // Ends the frame begun last, at `rate` frames a second.
  void End(int rate);
  // When the frame begun last began.
  Clock::time_point Started() const { return start_; }

 private:
  Clock::time_point start_{};
  Clock::time_point due_{};
  bool started_ = false;
  bool haveDue_ = false;
  bool waited_ = false;
};

}  // namespace eng
