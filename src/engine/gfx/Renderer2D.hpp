#pragma once
// Draws a DrawList with SDL's renderer: world items through a camera, then screen items, each group
// sorted by (layer, order, submission).
#include <cstdint>
#include <vector>

#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/DrawList.hpp"

struct SDL_Renderer;

namespace eng {

class RenderTarget;

class Renderer2D {
 public:
  explicit Renderer2D(SDL_Renderer* renderer) : renderer_(renderer) {}

  void SetClearColor(Rgba color) { clear_ = color; }
  // The bars round the logical screen when the window has another shape: the game's own dark
  // outline colour, so they read as a frame rather than as a missing part of the level.
  void SetBarColor(Rgba color) { bars_ = color; }
  Rgba BarColor() const { return bars_; }

  // Clears the current target and draws the list. The camera's screen size should be the size of
  // what is drawn into (the window's logical size, or the render target's size).
  void Render(const DrawList& list, const Camera2D& camera);
  void RenderTo(const RenderTarget& target, const DrawList& list, const Camera2D& camera);

  // Items drawn by the last Render; items wholly off screen are skipped.
  size_t DrawnLastFrame() const { return drawn_; }

 private:
  void Draw(const SpriteDraw& sprite, DrawSpace space, const Camera2D& camera);
  void Draw(const RectDraw& rect, DrawSpace space, const Camera2D& camera);
  void Draw(const LineDraw& line, DrawSpace space, const Camera2D& camera);

  SDL_Renderer* renderer_;
  Rgba clear_ = colors::Black;
  Rgba bars_{0x3a, 0x2e, 0x2a, 0xff};
  std::vector<uint32_t> order_;  // reused between frames
  size_t drawn_ = 0;
};

}  // namespace eng
