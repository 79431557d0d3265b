#include "engine/gfx/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/gfx/WindowPlacement.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

namespace eng {

namespace {

// Each display's work area (the desktop less panels and docks), primary first.
std::vector<RectI> WorkAreas() {
  std::vector<RectI> areas;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
    if (r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

std::optional<RectI> RememberedPlace() {
  const RectI r{Prefs::GetInt(Window::kPrefX, 0), Prefs::GetInt(Window::kPrefY, 0), Prefs::GetInt(Window::kPrefWidth, 0),
                Prefs::GetInt(Window::kPrefHeight, 0)};
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  return r;
}

}  // namespace

bool HasGraphicsDevice(const std::string& devDir) {
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code error;
  // A kernel graphics driver shows as a DRM node; NVIDIA's own driver and WSL's GPU bridge have
  // nodes of their own.
  for (const char* node : {"nvidiactl", "dxg"})
    if (fs::exists(fs::path(devDir) / node, error)) return true;
  for (fs::directory_iterator it(fs::path(devDir) / "dri", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  (void)devDir;
  return true;
#endif
}

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
  if (settings.logicalWidth <= 0 || settings.logicalHeight <= 0) {
    Log::ErrorS("Window: bad logical size ", settings.logicalWidth, "x", settings.logicalHeight);
    return nullptr;
  }
  std::unique_ptr<Window> self(new Window());
  self->logical_ = {settings.logicalWidth, settings.logicalHeight};
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

  if (settings.headless) {
    // No video subsystem needed: the software renderer draws straight into this surface.
    self->surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings.logicalWidth, settings.logicalHeight, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (self->surface_) self->renderer_ = SDL_CreateSoftwareRenderer(self->surface_);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::ErrorS("Window: no video: ", SDL_GetError());
      return nullptr;
    }
    self->videoInited_ = true;
    self->remember_ = settings.remember;
    bool fullscreen = settings.fullscreen;
    std::optional<RectI> remembered;
    if (settings.remember) {
      fullscreen = fullscreen || Prefs::GetInt(kPrefFullscreen, 0) == 1;
      remembered = RememberedPlace();
    }
    // Full screen or not, this is the window it comes back to.
    RectI place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.logicalWidth, settings.logicalHeight};
    const std::vector<RectI> work = WorkAreas();
    if (!work.empty()) {
      place = PlaceWindow(remembered, {0, 0, settings.logicalWidth, settings.logicalHeight}, work);
      self->placedFromMemory_ = remembered && place.w == remembered->w && place.h == remembered->h;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // With no graphics device, OpenGL is itself drawn in software, behind a shader compiler and a
    // thread per core that cost more memory and time than the whole game; SDL's own software
    // renderer draws the same pictures straight into the window, as headless runs do, and keeps
    // the still bottom of the picture from frame to frame. A renderer the player names wins.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = (named == nullptr || *named == '\0') && !HasGraphicsDevice();
    // Otherwise made ready for OpenGL from the start: SDL's default renderer draws with it and
    // would otherwise destroy and make the window again. Not for the software renderer: making a
    // window ready for OpenGL loads the whole GL driver.
    if (!software) {
      self->window_ =
          SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.w, place.h, flags | SDL_WINDOW_OPENGL);
    }
    if (!self->window_) self->window_ = SDL_CreateWindow(settings.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (self->window_ && settings.remember && !work.empty()) {
      const RectI least = MinimumSize(work.front());
      SDL_SetWindowMinimumSize(self->window_, least.w, least.h);
    }
    if (self->window_ && software) {
      // The window's pixels go to the display as they are, not through a GL texture.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
      if (self->renderer_) {
        Log::Info("window: no graphics device; drawing with the software renderer");
      } else {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);  // the fallbacks below may need it
      }
    }
    if (self->window_ && !self->renderer_) {
      // Presenting waits for the display, so a frame is never shown half drawn or twice by accident.
      self->renderer_ = SDL_CreateRenderer(
          self->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
      if (!self->renderer_)
        self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!self->renderer_) {
    Log::ErrorS("Window: no renderer: ", SDL_GetError());
    return nullptr;
  }
  SDL_RenderSetLogicalSize(self->renderer_, settings.logicalWidth, settings.logicalHeight);
  SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
  return self;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float Window::PixelDensity() const {
  if (Headless()) return 1.f;
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return 1.f;
  // Letterboxing keeps the aspect ratio, so the smaller scale is the one in use.
  return std::min(static_cast<float>(w) / logical_.w, static_cast<float>(h) / logical_.h);
}

int Window::DisplayRefreshRate() const {
  if (!window_) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool Window::PresentSynced() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool Window::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::IsHidden() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::SetFullscreen(bool on) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::ErrorS("Window: full screen ", on ? "on" : "off", " failed: ", SDL_GetError());
    return false;
  }
  if (remember_) Prefs::SetInt(kPrefFullscreen, on ? 1 : 0);
  return true;
}

void Window::ToggleFullscreen() {
  SetFullscreen(!IsFullscreen());
}

void Window::RememberPlace() const {
  // Only the plain window's own place: full screen, minimised and maximised are states it
  // returns from, not sizes to open at.
  constexpr Uint32 kNotPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN;
  if (!remember_ || !window_ || (SDL_GetWindowFlags(window_) & kNotPlain) != 0) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  // SDL reports where the picture is; a new window is placed by its frame's corner.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
    x -= left;
    y -= top;
  }
  Prefs::SetInt(kPrefX, x);
  Prefs::SetInt(kPrefY, y);
  Prefs::SetInt(kPrefWidth, w);
  Prefs::SetInt(kPrefHeight, h);
}

void Window::FitFrameToWorkArea() {
  // The window manager's frame is known only once the window is up: a first window whose
  // frame would hang off its work area is shrunk and centred again.
  if (placedFromMemory_ || !window_ || IsFullscreen()) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  SDL_Rect bounds{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const RectI work{bounds.x, bounds.y, bounds.w, bounds.h};
  const RectI fitted = FitSize({0, 0, w, h}, work, left + right, top + bottom);
  if (fitted.w == w && fitted.h == h) return;
  SDL_SetWindowSize(window_, fitted.w, fitted.h);
  // Centred with its frame. A window manager places a window by its frame's corner (as the
  // remembered place is kept); SDL's own centring would centre the picture alone and leave the
  // frame hanging over an edge.
  SDL_SetWindowPosition(window_, work.x + (work.w - fitted.w - left - right) / 2,
                        work.y + (work.h - fitted.h - top - bottom) / 2);
}

bool Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    ToggleFullscreen();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
      FitFrameToWorkArea();
      return true;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      RememberPlace();
      return true;
    default:
      return false;
  }
}

Image Window::CaptureScreen() const {
  // Read the letterboxed viewport in drawable pixels, then bring it to the logical size.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  float sx = 1.f;
  float sy = 1.f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Rect area{static_cast<int>(viewport.x * sx), static_cast<int>(viewport.y * sy),
                static_cast<int>(viewport.w * sx), static_cast<int>(viewport.h * sy)};
  if (area.w <= 0 || area.h <= 0) area = {0, 0, logical_.w, logical_.h};

  SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!read) {
    Log::ErrorS("CaptureScreen: ", SDL_GetError());
    return {};
  }
  // The read rectangle is in drawable pixels; SDL clips it to the viewport.
  int failed = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch);
  if (failed != 0) {
    Log::ErrorS("CaptureScreen: ", SDL_GetError());
    SDL_FreeSurface(read);
    return {};
  }

  SDL_Surface* sized = read;
  if (area.w != logical_.w || area.h != logical_.h) {
    sized = SDL_CreateRGBSurfaceWithFormat(0, logical_.w, logical_.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (sized) {
      SDL_SetSurfaceBlendMode(read, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(read, nullptr, sized, nullptr);
    }
    SDL_FreeSurface(read);
    if (!sized) {
      Log::ErrorS("CaptureScreen: ", SDL_GetError());
      return {};
    }
  }
  Image image(sized->w, sized->h);
  for (int y = 0; y < sized->h; ++y) {
    std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                static_cast<const uint8_t*>(sized->pixels) + static_cast<size_t>(y) * sized->pitch,
                static_cast<size_t>(image.width) * 4);
  }
  SDL_FreeSurface(sized);
  return image;
}

void Window::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace eng
