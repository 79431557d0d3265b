#pragma once
// The screen: a resizable SDL window whose renderer scales and letterboxes a logical size fixed at
// start, or, headless, an offscreen surface of that size with a software renderer. Both draw with
// the same renderer calls.
#include <memory>
#include <string>

#include "engine/gfx/Image.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng {

struct WindowSettings {
  int logicalWidth = 1334;  // logical pixels
  int logicalHeight = 750;
  bool headless = false;
  bool fullscreen = false;
  // The player's window: opens at the size, place and full screen it was left in (kept in the
  // preferences) and records changes to them. Off for test and tool windows.
  bool remember = false;
  std::string title = "Sheepish";
};

struct SizeI {
  int w = 0;
  int h = 0;
  friend bool operator==(const SizeI&, const SizeI&) = default;
};

// Whether the machine has a graphics device (a DRM node or a vendor's own under `devDir`) that
// OpenGL can draw with. Always true off Linux.
bool HasGraphicsDevice(const std::string& devDir = "/dev");

class Window {
 public:
  // Null, after a log line, if no window or renderer can be made.
  static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* SdlWindow() const { return window_; }  // null headless
  bool Headless() const { return window_ == nullptr; }
  SizeI LogicalSize() const { return logical_; }
  // Drawable pixels per logical pixel at the current window size; 1 headless.
  float PixelDensity() const;

  // The refresh rate of the display the window is on, frames a second; 0 headless or unknown.
  int DisplayRefreshRate() const;
  // Whether presenting waits for the display (off where the renderer cannot sync).
  bool PresentSynced() const;

  // Full screen on the window's display, or back to the window it was; a remembering window
  // keeps the choice for the next start. False (logged) when the system refused.
  bool SetFullscreen(bool on);
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // Minimised or hidden: nothing of it can be seen.
  bool IsHidden() const;
  // F11 toggles full screen; a remembering window records moves and resizes. True if the
  // event was used.
  bool HandleEvent(const SDL_Event& event);

  // Preference keys of a remembering window.
  static constexpr const char* kPrefFullscreen = "windowFullscreen";
  static constexpr const char* kPrefX = "windowX";
  static constexpr const char* kPrefY = "windowY";
  static constexpr const char* kPrefWidth = "windowWidth";
  static constexpr const char* kPrefHeight = "windowHeight";

  // RGBA pixels of the logical screen as drawn so far this frame (call before Present).
  Image CaptureScreen() const;
  void Present();

 private:
  Window() = default;
  void RememberPlace() const;
  void FitFrameToWorkArea();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless only: what the software renderer draws into
  SDL_Renderer* renderer_ = nullptr;
  SizeI logical_{};
  bool videoInited_ = false;
  bool remember_ = false;
  bool placedFromMemory_ = false;  // opened where the player left it, rather than fitted anew
};

}  // namespace eng
