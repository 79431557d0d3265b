#pragma once
// The screen and everything that draws on it: owns the window (or the headless offscreen
// screen), the picture and text caches and the 2D renderer, steps the follow-camera rig each
// LateFrame, and draws the scene through the main camera.
//
// Windowed, every frame is drawn and presented. Headless, nothing is drawn until a capture is
// asked for (a software frame costs ~26 ms): CaptureScreen() draws the current state then.
//
// Window events: whoever polls SDL events passes window events to HandleEvent (resize is
// handled by the renderer's letterboxing, F11 toggles full screen, closing the window asks the
// engine to quit). Until an input system owns the poll, set `pollEventsIfAlone` and the render
// system polls in BeginFrame itself; an input system must then clear it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/Renderer2D.hpp"
#include "engine/gfx/TextureCache.hpp"
#include "engine/gfx/Window.hpp"
#include "engine/render/RenderLayer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextCache.hpp"
#include "engine/text/TextRenderer.hpp"

union SDL_Event;

namespace eng {

class Camera;

struct RenderSettings {
  int width = 1334;  // logical pixels
  int height = 750;
  bool headless = false;
  bool fullscreen = false;
  // The player's window: its size, place and full screen outlive the run (see WindowSettings).
  bool rememberWindow = false;
  // Poll SDL events in BeginFrame (windowed only). An input system that polls clears this and
  // passes window events to HandleEvent instead.
  bool pollEventsIfAlone = true;
};

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(const RenderSettings& settings = {});
  ~RenderSystem() override;

  // The running engine's render system, or null.
  static RenderSystem* Current();
  // "1334x750" (or "1334*750") into a size; false for anything else or a non-positive side.
  static bool ParseScreenSize(std::string_view text, int& width, int& height);

  void BeginFrame() override;
  void LateFrame() override;
  void Render() override;
  void SceneChanged() override { freshScene_ = true; }
  // Something new came in (a level): its first frames may wait off screen for their pictures,
  // as a new scene's do.
  void ExpectNewPictures() { freshScene_ = true; }

  // True if the event was one for the window.
  bool HandleEvent(const SDL_Event& event);
  bool pollEventsIfAlone = false;

  // Draws the current state through the main camera into the screen, without presenting it.
  // Windowed, while the first frame of a new scene needs pictures still being made on worker
  // threads, the frame is left undrawn (false) and the screen keeps the last picture of the old
  // scene: the loop does not stall on rasterising. After a few such frames, and at any other
  // time, it waits for them (all made at once). Headless it always waits, so captures never
  // depend on timing.
  bool DrawFrame();
  // DrawFrame, then the screen at its logical size. Empty (and a log line) without a screen.
  Image CaptureScreen();
  // Draws what `camera` sees into a width x height picture (world items only, no screen layers).
  Image RenderCameraToImage(const Camera& camera, int width, int height);

  void AddLayer(RenderLayer* layer);
  void RemoveLayer(RenderLayer* layer);

  // Makes a new screen of this logical size (pictures are made again as they are drawn). Meant
  // for before the scene is built: the harness's `screen` and the command line.
  bool SetLogicalSize(int width, int height);
  // Counts screens made; pictures cached against an older one are gone.
  int ScreenGeneration() const { return screenGeneration_; }

  bool Ok() const { return window_ != nullptr; }
  // The window's full screen (see Window::SetFullscreen: the player's window remembers it).
  bool SetFullscreen(bool on) { return window_ && window_->SetFullscreen(on); }
  bool IsFullscreen() const { return window_ && window_->IsFullscreen(); }
  // Minimised or hidden: frames are not drawn, and the loop may wait for events instead.
  bool ScreenHidden() const { return window_ && window_->IsHidden(); }
  // Sleeps until an event arrives or `seconds` pass; for a loop whose window is hidden.
  static void WaitForEvent(double seconds);
  // The window's display refresh rate, frames a second; 0 headless or unknown.
  int DisplayRefreshRate() const { return window_ ? window_->DisplayRefreshRate() : 0; }
  // Called just before each frame is shown, unless presenting waits for the display itself: the
  // loop's pacer waits there, so frames reach the screen evenly spaced.
  void SetBeforePresent(std::function<void()> fn) { beforePresent_ = std::move(fn); }
  bool Headless() const { return headless_; }
  SizeI LogicalSize() const { return logical_; }
  float PixelDensity() const;
  SDL_Renderer* SdlRenderer() const;
  TextureCache& Textures() { return *textures_; }
  TextRenderer& Text() { return text_; }
  // Kept as surfaces: a drawer uploads the one it shows and keeps it until its text changes.
  TextCache& TextImages() { return *textImages_; }
  // Frames drawn so far (captures included), so tests can see when drawing happens.
  int FramesDrawn() const { return framesDrawn_; }
  const Renderer2D* Renderer() const { return renderer_.get(); }

 private:
  // Gathers and draws into the current target. Pictures not made yet are made on the cache's
  // workers, all at once; with `mayWait` false a frame that would lack one is not drawn (false).
  bool Draw(const Camera2D& camera, Rgba clear, float density, bool withWorld, bool withLayers,
            bool mayWait = true);
  void Collect(const Camera2D& camera, float density, bool withWorld, bool withLayers);
  // Windowed frames in a row left undrawn while pictures were being made, and whether the scene
  // is new and has not been drawn yet (only then may a frame be left undrawn).
  int undrawn_ = 0;
  bool freshScene_ = true;
  Camera2D MainCamera2D(Rgba& clear) const;

  std::unique_ptr<Window> window_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Renderer2D> renderer_;
  std::function<void()> beforePresent_;
  FontLibrary fonts_;
  TextRenderer text_{fonts_};
  std::unique_ptr<TextCache> textImages_;
  std::vector<RenderLayer*> layers_;
  DrawList list_;                   // reused between frames
  std::vector<Renderable*> found_;  // reused between frames
  void CreateScreen(const RenderSettings& settings);

  RenderSettings settings_;
  SizeI logical_{};
  bool headless_ = false;
  int framesDrawn_ = 0;
  int screenGeneration_ = 0;
};

}  // namespace eng
