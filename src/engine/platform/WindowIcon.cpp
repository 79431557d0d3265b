#include "engine/platform/WindowIcon.hpp"

#include <SDL.h>

#include "engine/data/Resources.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/services/Log.hpp"

namespace eng {

void ApplyWindowIconOnShow(const SDL_Event& event, const std::string& picture) {
  if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SHOWN) return;
  SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
  if (!window) return;
  // A window is shown more than once (X11 reports the first showing twice, and the screen may be
  // made again): the picture is read and rasterised only the first time.
  static std::string loadedPicture;
  static Image icon;
  if (picture != loadedPicture) {
    loadedPicture = picture;
    const auto path = Resources::FullPath(picture);
    icon = path ? LoadImageFile(path->string()) : Image();
    if (icon.Empty()) Log::ErrorS("Window icon: cannot read ", picture);
  }
  if (icon.Empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace eng
