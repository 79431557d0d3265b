#include "engine/render/SpriteRenderer.hpp"

#include <cmath>

#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

void SpriteRenderer::SetPicture(const std::string& path) {
  picture = path;
  file_.Forget();
}

void SpriteRenderer::Resolve() const { file_.Resolve(picture, {".svg", ".png"}, "SpriteRenderer"); }

Vec2 SpriteRenderer::BaseSize() const {
  if (size.x > 0.f && size.y > 0.f) return size;
  Resolve();
  return file_.natural / kPixelsPerUnit;
}

void SpriteRenderer::Collect(DrawList& list, const RenderContext& context) {
  if (!context.system) return;
  Resolve();
  const Vec2 base = BaseSize();
  const Vec2 scale = node()->LossyScale();
  Vec2 shown{base.x * scale.x, base.y * scale.y};
  if (flipX) shown.x = -shown.x;
  if (flipY) shown.y = -shown.y;
  if (file_.file.empty() && !picture.empty()) shown = scale;  // the placeholder, 1 m square
  if (shown.x == 0.f || shown.y == 0.f) return;
  const float ppu = context.camera.PixelsPerUnit();
  const Vec2 pixels{std::fabs(shown.x) * ppu, std::fabs(shown.y) * ppu};
  TextureCache& cache = context.system->Textures();
  TextureHandle texture =
      file_.file.empty() ? cache.Placeholder() : cache.LoadForDisplay(file_.file, pixels, context.pixelDensity);
  const float alpha = std::fmin(std::fmax(color.a * opacity, 0.f), 1.f);
  const Rgba tint{color.R8(), color.G8(), color.B8(), static_cast<uint8_t>(std::lround(alpha * 255.f))};
  const DrawKey key{DrawSpace::World, sortingLayer, sortingOrder};
  SpriteDraw draw;
  draw.rotationDeg = node()->Rotation();
  draw.tint = tint;
  if (tile.x <= 0.f || tile.y <= 0.f || file_.file.empty()) {
    draw.texture = texture;
    draw.centre = node()->Position().xy();
    draw.size = shown;
    list.AddSprite(draw, key);
    return;
  }
  // Tiles: one raster at the tile's shown size, laid out from the sprite's top-left corner.
  const Vec2 tileShown{tile.x * std::fabs(scale.x), tile.y * std::fabs(scale.y)};
  draw.texture = cache.LoadForDisplay(file_.file, {tileShown.x * ppu, tileShown.y * ppu}, context.pixelDensity);
  if (!draw.texture) return;
  const Vec2 whole{std::fabs(shown.x), std::fabs(shown.y)};
  const Vec2 mirror{shown.x < 0 ? -1.f : 1.f, shown.y < 0 ? -1.f : 1.f};
  const float texW = static_cast<float>(draw.texture->PixelWidth());
  const float texH = static_cast<float>(draw.texture->PixelHeight());
  const Vec2 centre = node()->Position().xy();
  // Each tile edge is worked out once and shared by the tiles on either side. An upright sprite
  // has its edges put on whole screen pixels here, so the renderer's own snapping finds them
  // already there and neighbouring tiles can never round apart.
  const bool snap = draw.rotationDeg == 0.f;
  auto edges = [&](float length, float step, bool vertical, std::vector<float>& out) {
    out.clear();
    for (int k = 0;; ++k) {
      const float along = std::fmin(k * step, length);
      // Offset from the sprite's centre: rightwards for columns, downwards for rows.
      float offset = vertical ? (length * 0.5f - along) * mirror.y : (along - length * 0.5f) * mirror.x;
      if (snap) {
        const Vec2 world = vertical ? Vec2{centre.x, centre.y + offset} : Vec2{centre.x + offset, centre.y};
        Vec2 px = context.camera.WorldToScreen(world);
        px = {std::round(px.x), std::round(px.y)};
        const Vec2 back = context.camera.ScreenToWorld(px);
        offset = vertical ? back.y - centre.y : back.x - centre.x;
      }
      out.push_back(offset);
      if (along >= length - 1e-4f) break;
    }
  };
  edges(whole.x, tileShown.x, false, columns_);
  edges(whole.y, tileShown.y, true, rows_);
  for (size_t j = 0; j + 1 < rows_.size(); ++j) {
    const float h = std::fmin(tileShown.y, whole.y - j * tileShown.y);
    for (size_t i = 0; i + 1 < columns_.size(); ++i) {
      const float w = std::fmin(tileShown.x, whole.x - i * tileShown.x);
      // Crop from the tile's left and top so partial tiles keep their top edge (grass stays).
      draw.source = {0, 0, texW * (w / tileShown.x), texH * (h / tileShown.y)};
      const Vec2 local{(columns_[i] + columns_[i + 1]) * 0.5f, (rows_[j] + rows_[j + 1]) * 0.5f};
      draw.centre = centre + Rotate(local, draw.rotationDeg);
      // The sign carries the mirroring: edges run right-to-left or bottom-to-top when mirrored.
      draw.size = {columns_[i + 1] - columns_[i], rows_[j] - rows_[j + 1]};
      if (draw.size.x == 0.f || draw.size.y == 0.f) continue;
      list.AddSprite(draw, key);
    }
  }
}

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& b) {
  b.Field("picture", &SpriteRenderer::picture, PicturePath)
      .Field("size", &SpriteRenderer::size)
      .Field("color", &SpriteRenderer::color)
      .Field("opacity", &SpriteRenderer::opacity)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("tile", &SpriteRenderer::tile)
      .Op("SetPicture", &SpriteRenderer::SetPicture);
}

}  // namespace eng
