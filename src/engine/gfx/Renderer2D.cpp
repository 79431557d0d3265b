#include "engine/gfx/Renderer2D.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/gfx/detail/RenderTarget.hpp"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Screen-space centre and scale (logical pixels per unit) for an item's space.
struct Placement {
  Vec2 centre;
  float scale;
};

Placement Place(Vec2 centre, DrawSpace space, const Camera2D& camera) {
  if (space == DrawSpace::Screen) return {centre, 1.f};
  return {camera.WorldToScreen(centre), camera.PixelsPerUnit()};
}

bool OffScreen(Vec2 centre, float halfW, float halfH, const Camera2D& camera) {
  // Bounding circle, so rotation needs no special case.
  const float r = std::sqrt(halfW * halfW + halfH * halfH);
  return centre.x + r < 0.f || centre.y + r < 0.f || centre.x - r > camera.screenSize.x ||
         centre.y - r > camera.screenSize.y;
}

// Corner offsets in screen pixels (y down) of a box turned counter-clockwise as seen on screen.
void Corners(Vec2 centre, float halfW, float halfH, float rotationDeg, SDL_FPoint out[4]) {
  const float c = std::cos(rotationDeg * kDegToRad);
  const float s = std::sin(rotationDeg * kDegToRad);
  const float local[4][2] = {{-halfW, halfH}, {halfW, halfH}, {halfW, -halfH}, {-halfW, -halfH}};
  for (int i = 0; i < 4; ++i) {
    const float x = local[i][0] * c - local[i][1] * s;
    const float y = local[i][0] * s + local[i][1] * c;
    out[i] = {centre.x + x, centre.y - y};
  }
}

// An upright world sprite with its edges on whole pixels, in the order Corners gives; false when
// snapping would leave it no pixel. Pictures that meet (the tiles of a tiled sprite, a ground's
// top strip and its fill) then share their edge pixel for pixel: SDL's software renderer cuts a
// quad's position and size to whole pixels each on its own, which otherwise leaves a one-pixel
// gap wherever the fractions add up past one. The edges are taken in the world and each placed
// through the camera, so an edge two sprites share gives one screen value for both.
bool SnappedCorners(const SpriteDraw& sprite, const Camera2D& camera, SDL_FPoint out[4]) {
  const float halfW = std::fabs(sprite.size.x) * 0.5f, halfH = std::fabs(sprite.size.y) * 0.5f;
  const Vec2 topLeft = camera.WorldToScreen({sprite.centre.x - halfW, sprite.centre.y + halfH});
  const Vec2 bottomRight = camera.WorldToScreen({sprite.centre.x + halfW, sprite.centre.y - halfH});
  const float left = std::round(topLeft.x), right = std::round(bottomRight.x);
  const float top = std::round(topLeft.y), bottom = std::round(bottomRight.y);
  if (right <= left || bottom <= top) return false;
  out[0] = {left, top};
  out[1] = {right, top};
  out[2] = {right, bottom};
  out[3] = {left, bottom};
  return true;
}

// An upright sprite's edges on whole pixels of a software screen drawn scaled (a window larger
// than the logical screen), in the order Corners gives; false when it would have no pixel. SDL
// scales a quad's position and size each on its own and cuts them to whole pixels, which opens a
// one-pixel seam between pictures that meet (a nine-sliced button, tiles); here each edge is
// rounded once in screen pixels and given back a quarter pixel inside, so the cut lands on it.
// Corners, in the order Corners gives, of a box of whole screen pixels on a software screen drawn
// scaled: SDL scales each position and cuts it toward zero, so each edge is given back a quarter
// pixel inside and the cut lands on it.
void ScreenBoxCorners(float left, float top, float width, float height, Vec2 scale, SDL_FPoint out[4]) {
  // SDL cuts toward zero, so a start left of or above the screen is given its quarter outward.
  const float x0 = (left + (left < 0.f ? -0.25f : 0.25f)) / scale.x;
  const float y0 = (top + (top < 0.f ? -0.25f : 0.25f)) / scale.y;
  const float x1 = x0 + (width + 0.25f) / scale.x;
  const float y1 = y0 + (height + 0.25f) / scale.y;
  out[0] = {x0, y0};
  out[1] = {x1, y0};
  out[2] = {x1, y1};
  out[3] = {x0, y1};
}

// An upright sprite's edges on whole pixels of a software screen drawn scaled (a window larger
// than the logical screen), in the order Corners gives; false when it would have no pixel. SDL
// scales a quad's position and size each on its own and cuts them to whole pixels, which opens a
// one-pixel seam between pictures that meet (a nine-sliced button, tiles); here each edge is
// rounded once in screen pixels. `box` gets the screen pixels covered: left, top, right, bottom.
bool ScreenPixelCorners(const SpriteDraw& sprite, DrawSpace space, const Camera2D& camera, Vec2 scale,
                        SDL_FPoint out[4], float box[4]) {
  const float halfW = std::fabs(sprite.size.x) * 0.5f, halfH = std::fabs(sprite.size.y) * 0.5f;
  Vec2 topLeft, bottomRight;
  if (space == DrawSpace::World) {
    topLeft = camera.WorldToScreen({sprite.centre.x - halfW, sprite.centre.y + halfH});
    bottomRight = camera.WorldToScreen({sprite.centre.x + halfW, sprite.centre.y - halfH});
  } else {
    topLeft = {sprite.centre.x - halfW, sprite.centre.y - halfH};
    bottomRight = {sprite.centre.x + halfW, sprite.centre.y + halfH};
  }
  const float left = std::round(topLeft.x * scale.x), right = std::round(bottomRight.x * scale.x);
  const float top = std::round(topLeft.y * scale.y), bottom = std::round(bottomRight.y * scale.y);
  if (right <= left || bottom <= top) return false;
  ScreenBoxCorners(left, top, right - left, bottom - top, scale, out);
  box[0] = left;
  box[1] = top;
  box[2] = right;
  box[3] = bottom;
  return true;
}

void SetColor(SDL_Renderer* renderer, Rgba c) {
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

bool SameView(const Camera2D& a, const Camera2D& b) {
  return a.orthographicSize == b.orthographicSize && a.position == b.position && a.screenSize == b.screenSize;
}

bool PixelsChange(const DrawList::Item& item) {
  const auto* sprite = std::get_if<SpriteDraw>(&item.shape);
  return sprite && sprite->texture && sprite->texture->PixelsChange();
}

}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer) : renderer_(renderer) {}

Renderer2D::~Renderer2D() {
  if (layer_) SDL_DestroyTexture(layer_);
}

void Renderer2D::Clear() {
  // SDL clears the whole target, bars included; the view inside the logical size is filled after.
  SetColor(renderer_, bars_);
  SDL_RenderClear(renderer_);
  SetColor(renderer_, clear_);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &blend);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);  // the clear colour replaces, as a clear does
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
}

bool Renderer2D::CoversTheView(const DrawList::Item& item, const Camera2D& camera) const {
  const auto* sprite = std::get_if<SpriteDraw>(&item.shape);
  if (!sprite || !sprite->texture || !sprite->texture->Sdl() || !sprite->texture->Opaque() ||
      sprite->tint.a != 255 || sprite->rotationDeg != 0.f || !sprite->source.Empty())
    return false;
  const Placement at = Place(sprite->centre, item.key.space, camera);
  const float halfW = std::fabs(sprite->size.x) * at.scale * 0.5f, halfH = std::fabs(sprite->size.y) * at.scale * 0.5f;
  // A pixel inside on every side, so rounding an edge can never uncover the view's edge.
  return at.centre.x - halfW <= -1.f && at.centre.y - halfH <= -1.f && at.centre.x + halfW >= camera.screenSize.x + 1.f &&
         at.centre.y + halfH >= camera.screenSize.y + 1.f;
}

bool Renderer2D::BarsShow() const {
  int w = 0, h = 0;
  float sx = 1.f, sy = 1.f;
  SDL_Rect view{};
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_RenderGetViewport(renderer_, &view);
  return view.x != 0 || view.y != 0 || std::fabs(static_cast<float>(w) - static_cast<float>(view.w) * sx) > 0.5f ||
         std::fabs(static_cast<float>(h) - static_cast<float>(view.h) * sy) > 0.5f;
}

void Renderer2D::DrawItems(const std::vector<DrawList::Item>& items, size_t from, size_t to,
                           const Camera2D& camera) {
  for (size_t i = from; i < to; ++i)
    std::visit([&](const auto& shape) { Draw(shape, items[i].key.space, camera); }, items[i].shape);
}

bool Renderer2D::LayerPossible() {
  if (!renderer_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
      !(info.flags & SDL_RENDERER_TARGETTEXTURE))
    return false;
  // Only where a logical pixel is one screen pixel: the layer is then copied without scaling.
  int w = 0, h = 0;
  float sx = 0.f, sy = 0.f;
  SDL_Rect view{};
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_RenderGetViewport(renderer_, &view);
  if (w <= 0 || h <= 0 || sx != 1.f || sy != 1.f || view.x != 0 || view.y != 0 || view.w != w || view.h != h)
    return false;
  if (layer_ && (layerW_ != w || layerH_ != h)) {
    SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    baked_.clear();
  }
  if (!layer_) {
    // The software screen's own pixel format, so blending into the layer is blending into the screen.
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer_) return false;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    layerW_ = w;
    layerH_ = h;
  }
  return true;
}

size_t Renderer2D::SameRun(const std::vector<DrawList::Item>& items, const std::vector<DrawList::Item>& run) const {
  const size_t n = std::min(items.size(), run.size());
  size_t same = 0;
  while (same < n && !PixelsChange(items[same]) && items[same] == run[same]) ++same;
  return same;
}

void Renderer2D::Render(const DrawList& list, const Camera2D& camera) {
  SDL_RendererInfo info{};
  outputScale_ = {1.f, 1.f};
  if (renderer_) SDL_RenderGetScale(renderer_, &outputScale_.x, &outputScale_.y);
  scaledSoftware_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                    outputScale_.x > 0.f && outputScale_.y > 0.f && (outputScale_.x != 1.f || outputScale_.y != 1.f);
  drawn_ = 0;
  kept_ = 0;
  list.SortedOrder(order_);
  const auto& items = list.Items();
  sorted_.clear();
  for (uint32_t index : order_) sorted_.push_back(items[index]);

  // A still screen (a level with nothing moving, a menu at rest) is not drawn and shown again
  // frame after frame: on a renderer drawing in software that is most of the game's CPU.
  int outW = 0, outH = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  unchanged_ = skipUnchanged_ && shownValid_ && SameView(camera, lastCamera_) && clear_ == lastClear_ &&
               bars_ == lastBars_ && outW == lastOutW_ && outH == lastOutH_ &&
               std::none_of(sorted_.begin(), sorted_.end(), PixelsChange) && sorted_ == last_;
  shownValid_ = skipUnchanged_;
  lastBars_ = bars_;
  lastOutW_ = outW;
  lastOutH_ = outH;
  if (unchanged_) return;

  size_t keep = 0;  // items shown from the layer
  if (LayerPossible()) {
    const bool sameAsLast = SameView(camera, lastCamera_) && clear_ == lastClear_;
    const size_t steady = sameAsLast ? SameRun(sorted_, last_) : 0;
    const bool bakedFits = !baked_.empty() && SameView(camera, bakedCamera_) && clear_ == bakedClear_ &&
                           bars_ == bakedBars_ && SameRun(sorted_, baked_) == baked_.size();
    if (bakedFits && steady <= baked_.size()) {
      keep = baked_.size();
    } else if (steady > 0) {
      // The run grew or changed and has held for a frame: draw it into the layer once.
      SDL_SetRenderTarget(renderer_, layer_);
      Clear();
      DrawItems(sorted_, 0, steady, camera);
      SDL_SetRenderTarget(renderer_, nullptr);
      baked_.assign(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(steady));
      bakedCamera_ = camera;
      bakedClear_ = clear_;
      bakedBars_ = bars_;
      ++bakes_;
      keep = steady;
      drawn_ = 0;
    } else {
      baked_.clear();
    }
  }
  if (keep > 0 && layer_) {
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    kept_ = keep;
  } else {
    keep = 0;
    // Under an opaque picture that fills the view (a level's backdrop) the clear colour would
    // never show; only bars round the view still need it.
    if (!sorted_.empty() && CoversTheView(sorted_.front(), camera)) {
      if (BarsShow()) {
        SetColor(renderer_, bars_);
        SDL_RenderClear(renderer_);
      }
    } else {
      Clear();
    }
  }
  DrawItems(sorted_, keep, sorted_.size(), camera);
  last_.swap(sorted_);
  lastCamera_ = camera;
  lastClear_ = clear_;
}

std::vector<const Texture*> Renderer2D::PicturesLastFrame() const {
  std::vector<const Texture*> out;
  for (const auto& item : last_) {
    const auto* sprite = std::get_if<SpriteDraw>(&item.shape);
    if (sprite && sprite->texture && std::find(out.begin(), out.end(), sprite->texture.get()) == out.end())
      out.push_back(sprite->texture.get());
  }
  return out;
}

void Renderer2D::RenderTo(const RenderTarget& target, const DrawList& list, const Camera2D& camera) {
  RenderTarget::Scope scope(renderer_, &target);
  Render(list, camera);
}

void Renderer2D::Draw(const SpriteDraw& sprite, DrawSpace space, const Camera2D& camera) {
  if (!sprite.texture || !sprite.texture->Sdl()) return;
  const Placement at = Place(sprite.centre, space, camera);
  const float w = std::fabs(sprite.size.x) * at.scale;
  const float h = std::fabs(sprite.size.y) * at.scale;
  if (w <= 0.f || h <= 0.f || OffScreen(at.centre, w * 0.5f, h * 0.5f, camera)) return;

  SDL_Texture* texture = sprite.texture->Sdl();
  // An opaque picture drawn untinted replaces what is under it; faded, it is blended as any other.
  if (sprite.texture->Opaque())
    SDL_SetTextureBlendMode(texture, sprite.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const float texW = static_cast<float>(sprite.texture->PixelWidth());
  const float texH = static_cast<float>(sprite.texture->PixelHeight());
  if (texW <= 0.f || texH <= 0.f) return;
  const RectF src = sprite.source.Empty() ? RectF{0.f, 0.f, texW, texH} : sprite.source;
  float u0 = src.x / texW;
  float u1 = (src.x + src.w) / texW;
  float v0 = src.y / texH;
  float v1 = (src.y + src.h) / texH;
  if (sprite.size.x < 0.f) std::swap(u0, u1);
  if (sprite.size.y < 0.f) std::swap(v0, v1);

  // Textured triangles rather than SDL_RenderCopyEx: one path for rotation, mirroring and tint,
  // and the software renderer draws them far faster than its rotate-a-copy fallback.
  SDL_FPoint corners[4];
  float box[4] = {};
  const bool upright = sprite.rotationDeg == 0.f && w >= 1.f && h >= 1.f;
  const bool snapped = upright && (scaledSoftware_ ? ScreenPixelCorners(sprite, space, camera, outputScale_, corners, box)
                                                   : space == DrawSpace::World && SnappedCorners(sprite, camera, corners));
  if (!snapped) Corners(at.centre, w * 0.5f, h * 0.5f, sprite.rotationDeg, corners);
  const SDL_Color tint{sprite.tint.r, sprite.tint.g, sprite.tint.b, sprite.tint.a};
  if (snapped && scaledSoftware_ && sprite.size.x > 0.f && sprite.size.y > 0.f &&
      DrawOneToOne(texture, src, box, tint)) {
    ++drawn_;
    return;
  }
  const SDL_Vertex vertices[4] = {{corners[0], tint, {u0, v0}},
                                  {corners[1], tint, {u1, v0}},
                                  {corners[2], tint, {u1, v1}},
                                  {corners[3], tint, {u0, v1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuad, 6);
  ++drawn_;
}

bool Renderer2D::DrawOneToOne(SDL_Texture* texture, const RectF& src, const float box[4], SDL_Color tint) {
  // A picture is rasterised at the size it is shown, but its edges are rounded on screen pixels
  // one by one, so it often covers one pixel more or fewer than it has. SDL then stretches it
  // through a slow path (about three times a plain copy); here it is copied pixel for pixel
  // instead, in two parts that repeat or leave out its middle column or row, so its edges (an
  // outline) stay whole.
  const int srcX = static_cast<int>(src.x), srcY = static_cast<int>(src.y);
  const int srcW = static_cast<int>(src.w), srcH = static_cast<int>(src.h);
  if (srcX != src.x || srcY != src.y || srcW != src.w || srcH != src.h || srcW <= 0 || srcH <= 0) return false;
  const int dstW = static_cast<int>(box[2] - box[0]), dstH = static_cast<int>(box[3] - box[1]);
  if (std::abs(dstW - srcW) > 1 || std::abs(dstH - srcH) > 1) return false;
  int texW = 0, texH = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0 || texW <= 0 || texH <= 0) return false;
  struct Run {
    int at, from, size;  // screen pixel, texture pixel, length
  };
  auto runs = [](int dst, int srcAt, int srcSize, int dstSize, Run out[2]) {
    const int mid = std::max(1, srcSize / 2);
    out[0] = {dst, srcAt, std::min(mid, dstSize)};
    const int from = dstSize > srcSize ? mid - 1 : dstSize < srcSize ? mid + 1 : mid;  // repeated, left out
    out[1] = {dst + out[0].size, srcAt + from, dstSize - out[0].size};
  };
  Run xs[2], ys[2];
  runs(static_cast<int>(box[0]), srcX, srcW, dstW, xs);
  runs(static_cast<int>(box[1]), srcY, srcH, dstH, ys);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const Run& y : ys) {
    for (const Run& x : xs) {
      if (x.size <= 0 || y.size <= 0) continue;
      SDL_FPoint c[4];
      ScreenBoxCorners(static_cast<float>(x.at), static_cast<float>(y.at), static_cast<float>(x.size),
                       static_cast<float>(y.size), outputScale_, c);
      const float u0 = static_cast<float>(x.from) / texW, u1 = static_cast<float>(x.from + x.size) / texW;
      const float v0 = static_cast<float>(y.from) / texH, v1 = static_cast<float>(y.from + y.size) / texH;
      const SDL_Vertex vertices[4] = {
          {c[0], tint, {u0, v0}}, {c[1], tint, {u1, v0}}, {c[2], tint, {u1, v1}}, {c[3], tint, {u0, v1}}};
      SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuad, 6);
    }
  }
  return true;
}

void Renderer2D::Draw(const RectDraw& rect, DrawSpace space, const Camera2D& camera) {
  const Placement at = Place(rect.centre, space, camera);
  const float halfW = std::fabs(rect.size.x) * at.scale * 0.5f;
  const float halfH = std::fabs(rect.size.y) * at.scale * 0.5f;
  if (OffScreen(at.centre, halfW, halfH, camera)) return;
  SetColor(renderer_, rect.color);
  if (rect.rotationDeg == 0.f) {
    const SDL_FRect box{at.centre.x - halfW, at.centre.y - halfH, halfW * 2.f, halfH * 2.f};
    if (rect.filled) {
      SDL_RenderFillRectF(renderer_, &box);
    } else {
      SDL_RenderDrawRectF(renderer_, &box);
    }
    ++drawn_;
    return;
  }
  SDL_FPoint corners[4];
  Corners(at.centre, halfW, halfH, rect.rotationDeg, corners);
  if (rect.filled) {
    const SDL_Color color{rect.color.r, rect.color.g, rect.color.b, rect.color.a};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], color, {0.f, 0.f}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kQuad, 6);
  } else {
    const SDL_FPoint loop[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    SDL_RenderDrawLinesF(renderer_, loop, 5);
  }
  ++drawn_;
}

void Renderer2D::Draw(const LineDraw& line, DrawSpace space, const Camera2D& camera) {
  const Vec2 a = space == DrawSpace::Screen ? line.from : camera.WorldToScreen(line.from);
  const Vec2 b = space == DrawSpace::Screen ? line.to : camera.WorldToScreen(line.to);
  SetColor(renderer_, line.color);
  SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
  ++drawn_;
}

}  // namespace eng
