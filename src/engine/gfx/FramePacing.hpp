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

// Paces the real-time loop: Begin starts a frame, End sleeps out the rest of its time.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Seconds since the previous frame began (0 for the first).
  double Begin();
  // Ends the frame begun last, at `rate` frames a second.
  void End(int rate);
  // When the frame begun last began.
  Clock::time_point Started() const { return start_; }

 private:
  Clock::time_point start_{};
  bool started_ = false;
};

}  // namespace eng
