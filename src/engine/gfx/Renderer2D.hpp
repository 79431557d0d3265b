#pragma once
// Draws a DrawList with SDL's renderer: world items through a camera, then screen items, each group
// sorted by (layer, order, submission).
#include <cstdint>
#include <vector>

#include "engine/gfx/Camera2D.hpp"
#include "engine/gfx/DrawList.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace eng {

class RenderTarget;

class Renderer2D {
 public:
  explicit Renderer2D(SDL_Renderer* renderer);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  void SetClearColor(Rgba color) { clear_ = color; }
  // The bars round the logical screen when the window has another shape: the game's own dark
  // outline colour, so they read as a frame rather than as a missing part of the level.
  void SetBarColor(Rgba color) { bars_ = color; }
  Rgba BarColor() const { return bars_; }

  // Clears the current target and draws the list. The camera's screen size should be the size of
  // what is drawn into (the window's logical size, or the render target's size).
  void Render(const DrawList& list, const Camera2D& camera);
  void RenderTo(const RenderTarget& target, const DrawList& list, const Camera2D& camera);

  // When on, a Render whose items, view, colours and screen size are all those of the last Render
  // made with it on draws nothing and says so (UnchangedLastFrame): the screen already shows that
  // frame. The window's own frames ask for it; captures never do, as they read what is drawn.
  void SetSkipUnchanged(bool on) { skipUnchanged_ = on; }
  bool UnchangedLastFrame() const { return unchanged_; }
  // The next Render draws whatever it is given (the window was exposed, resized or shown again).
  void Invalidate() { shownValid_ = false; }

  // Items drawn by the last Render; items wholly off screen are skipped. Items drawn from the
  // kept bottom layer are not counted.
  size_t DrawnLastFrame() const { return drawn_; }
  // Items of the last Render shown from the kept bottom layer rather than drawn again.
  size_t KeptLastFrame() const { return kept_; }
  // Times the kept bottom layer was drawn anew.
  int LayerBakes() const { return bakes_; }
  // The pictures the last Render drew or showed from the kept layer, each once.
  std::vector<const Texture*> PicturesLastFrame() const;
  // Pixel bytes of the kept bottom layer; 0 when there is none.
  size_t LayerBytes() const { return layer_ ? static_cast<size_t>(layerW_) * static_cast<size_t>(layerH_) * 4 : 0; }

 private:
  // On a software screen drawn at one pixel per logical pixel, the run of items at the bottom of
  // the picture that is the same as last frame (backgrounds, level art, still UI) is drawn once
  // into a screen-sized layer, and later frames copy that layer instead of drawing it all again.
  // Copying a layer of opaque pixels gives the same pixels as drawing the items: nothing drawn
  // changes. False where the screen cannot keep a layer.
  bool LayerPossible();
  // Items at the front of this frame's order equal to the given run, stopping at any picture
  // whose pixels change in place.
  size_t SameRun(const std::vector<DrawList::Item>& items, const std::vector<DrawList::Item>& run) const;
  void Clear();
  // The item is an opaque picture, drawn as it is, over every pixel of the view.
  bool CoversTheView(const DrawList::Item& item, const Camera2D& camera) const;
  // Bars round the logical view: the window has another shape.
  bool BarsShow() const;
  void DrawItems(const std::vector<DrawList::Item>& items, size_t from, size_t to, const Camera2D& camera);
  void Draw(const SpriteDraw& sprite, DrawSpace space, const Camera2D& camera);
  // On a scaled software screen: the picture part `src` copied pixel for pixel onto the screen
  // pixels `box` (left, top, right, bottom) when the two differ by at most one pixel a side;
  // false, drawing nothing, otherwise.
  bool DrawOneToOne(SDL_Texture* texture, const RectF& src, const float box[4], SDL_Color tint);
  void Draw(const RectDraw& rect, DrawSpace space, const Camera2D& camera);
  void Draw(const LineDraw& line, DrawSpace space, const Camera2D& camera);

  SDL_Renderer* renderer_;
  // This frame: a software screen drawn scaled, whose upright pictures are placed on its pixels.
  bool scaledSoftware_ = false;
  Vec2 outputScale_{1.f, 1.f};
  Rgba clear_ = colors::Black;
  Rgba bars_{0x3a, 0x2e, 0x2a, 0xff};
  std::vector<uint32_t> order_;  // reused between frames
  size_t drawn_ = 0;
  size_t kept_ = 0;
  int bakes_ = 0;

  bool skipUnchanged_ = false;
  bool unchanged_ = false;
  // The last Render was one with skipUnchanged_ on and drew (or kept) what the screen shows.
  bool shownValid_ = false;
  Rgba lastBars_;
  int lastOutW_ = 0, lastOutH_ = 0;
  // Last frame's items in drawing order, and what it was drawn with.
  std::vector<DrawList::Item> last_;
  std::vector<DrawList::Item> sorted_;  // this frame's, reused
  Camera2D lastCamera_;
  Rgba lastClear_;
  // The layer and the run of items drawn into it, with what they were drawn with.
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  std::vector<DrawList::Item> baked_;
  Camera2D bakedCamera_;
  Rgba bakedClear_;
  Rgba bakedBars_;
};

}  // namespace eng
