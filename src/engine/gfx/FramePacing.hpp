#pragma once
// How fast the windowed game draws. A phone keeps the rate the game asks for (30 frames a second,
// kind to its battery); a desktop draws at a rate the player chose, else at the display's own
// refresh rate, so presentation synced to the display shows every frame once.

namespace eng {

inline constexpr int kMinFrameRate = 1;
inline constexpr int kMaxFrameRate = 240;
inline constexpr int kFallbackFrameRate = 60;  // a display that does not say its rate

// `chosen` and `display` are 0 when unset or unknown; out-of-range values count as unset.
int ChooseFrameRate(bool mobile, int gameRate, int chosen, int display);

}  // namespace eng
