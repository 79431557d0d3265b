#pragma once
// The game's picture as the icon of its window: fed every polled event, it sets the icon on
// each window as it is shown (the screen may be made again at another size).
#include <string>

union SDL_Event;

namespace eng {

// `picture` is a path below the data folder ("UI/Art/ICON/AppIcon.svg").
void ApplyWindowIconOnShow(const SDL_Event& event, const std::string& picture);

}  // namespace eng
