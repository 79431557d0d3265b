#include "engine/platform/WindowIcon.hpp"

#include <SDL.h>

#include <future>
#include <utility>

#include "engine/data/Resources.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

struct Loaded {
  Image image;
  std::string error;
};

// Window managers show an icon at 16 to 64 pixels and SDL keeps its own copy of what it is
// given, so the picture is made at a size that serves them all rather than at its own 512.
constexpr int kIconSide = 128;

Loaded Load(const std::string& fullPath) {
  Loaded out;
  out.image = LoadImageFile(fullPath, out.error, kIconSide);
  return out;
}

// The picture is read and rasterised once: a window may be shown more than once (the screen
// is remade at another size; SDL remakes a window its renderer cannot draw into).
struct IconState {
  std::string picture;  // what `icon` or `pending` holds
  std::future<Loaded> pending;
  Image icon;
  bool done = false;
};

IconState& State() {
  static IconState state;
  return state;
}

// Where the picture is, resolved on the calling (main) thread; empty when it is missing.
std::string FullPathOf(const std::string& picture) {
  const auto path = Resources::FullPath(picture);
  return path ? path->string() : std::string();
}

const Image& Icon(const std::string& picture) {
  IconState& s = State();
  if (s.picture != picture) {
    s.pending = {};
    s.picture = picture;
    s.done = false;
  }
  if (!s.done) {
    Loaded loaded;
    if (s.pending.valid()) {
      loaded = s.pending.get();
    } else {
      const std::string full = FullPathOf(picture);
      if (!full.empty()) loaded = Load(full);
    }
    s.icon = std::move(loaded.image);
    s.done = true;
    if (s.icon.Empty()) Log::ErrorS("Window icon: cannot read ", picture, loaded.error.empty() ? "" : ": ", loaded.error);
  }
  return s.icon;
}

}  // namespace

void PrepareWindowIcon(const std::string& picture) {
  IconState& s = State();
  if (s.picture == picture) return;
  const std::string full = FullPathOf(picture);
  s.picture = picture;
  s.done = false;
  s.icon = Image();
  s.pending = full.empty() ? std::future<Loaded>() : std::async(std::launch::async, Load, full);
}

void ApplyWindowIconOnShow(const SDL_Event& event, const std::string& picture) {
  if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SHOWN) return;
  SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
  if (!window) return;
  const Image& icon = Icon(picture);
  if (icon.Empty()) return;
  // SDL copies the pixels into the window's icon property; the surface only borrows ours.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace eng
