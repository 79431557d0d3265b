#pragma once
// The game's picture as the icon of its window: fed every polled event, it sets the icon on
// each window as it is shown (the screen may be made again at another size).
#include <string>

union SDL_Event;

namespace eng {

// Starts reading and rasterising `picture` on a worker thread, so it is ready by the time the
// window is first shown (making the window takes far longer). Optional: without it the first
// showing reads the picture itself.
void PrepareWindowIcon(const std::string& picture);

// `picture` is a path below the data folder ("UI/Art/ICON/AppIcon.svg").
void ApplyWindowIconOnShow(const SDL_Event& event, const std::string& picture);

}  // namespace eng
