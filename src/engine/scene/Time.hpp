#pragma once
// Game time, advanced only by the frame loop. Pausing the game does not stop it.

namespace eng {

class Time {
 public:
  static constexpr float kFixedDelta = 0.02f;  // seconds per physics step

  static double Now() { return now_; }          // seconds of game time since start
  static float Delta() { return inFixed_ ? kFixedDelta : delta_; }  // seconds this frame (or step)
  static float FixedDelta() { return kFixedDelta; }
  static long long Frame() { return frame_; }

 private:
  friend class Engine;
  static inline double now_ = 0;
  static inline float delta_ = 0;
  static inline long long frame_ = 0;
  static inline bool inFixed_ = false;
};

}  // namespace eng
