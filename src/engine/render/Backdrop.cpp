/*
 * Draws one SVG picture centred on the camera's view and large enough to cover it. Each Collect
 * resolves the file, sizes the picture from its natural aspect, asks for a texture at the matching
 * pixel size and adds one world-space sprite.
 */
#include "engine/render/detail/Backdrop.hpp"

#include <cmath>

#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/services/Log.hpp"

namespace eng {

// Takes the larger of the two ratios, so one side fits and the other overhangs. A 200 by 100
// picture in a 300 by 200 view has ratios 1.5 and 2, giving 400 by 200.
Vec2 Backdrop::CoverSize(Vec2 picture, Vec2 view) {
  if (picture.x <= 0.f || picture.y <= 0.f || view.x <= 0.f || view.y <= 0.f) return view;
  const float scale = std::fmax(view.x / picture.x, view.y / picture.y);
  return {picture.x * scale, picture.y * scale};
}

void Backdrop::Resolve() const {
  // Only SVG: its viewBox gives the aspect without decoding the picture.
  if (!file_.Resolve(picture, {".svg"}, "Backdrop") || file_.file.empty()) return;
  if (file_.natural.x > 0.f && file_.natural.y > 0.f) return;
  Log::ErrorS("Backdrop: ", picture, ".svg has no size");
  // An empty file name is what Collect tests, so this keeps a picture without a size from being
  // drawn.
  file_.file.clear();
}

void Backdrop::Collect(DrawList& list, const RenderContext& context) {
  if (!context.system) return;
  Resolve();
  if (file_.file.empty()) return;
  const RectF view = context.camera.VisibleWorldRect();
  const float ppu = context.camera.PixelsPerUnit();
  if (ppu <= 0.f) return;
  // Two pixels past every edge: the raster's soft outermost row never shows as a line.
  const float margin = 4.f / ppu;
  // Four pixels in all, two on each side, turned into world units: at 100 pixels per unit the
  // margin is 0.04.
  const Vec2 shown = CoverSize(file_.natural, {view.w + margin, view.h + margin});
  SpriteDraw draw;
  draw.texture = context.system->Textures().LoadForDisplay(file_.file, {shown.x * ppu, shown.y * ppu}, context.pixelDensity);
  if (!draw.texture) return;
  draw.tint = {color.R8(), color.G8(), color.B8(), color.A8()};
  draw.centre = {view.x + view.w * 0.5f, view.y + view.h * 0.5f};
  draw.size = shown;
  list.AddSprite(draw, DrawKey{DrawSpace::World, sortingLayer, sortingOrder});
}

void Backdrop::Bind(TypeBuilder<Backdrop>& b) {
  b.Field("picture", &Backdrop::picture, PicturePath)
      .Field("color", &Backdrop::color)
      .Field("sortingLayer", &Backdrop::sortingLayer)
      .Field("sortingOrder", &Backdrop::sortingOrder);
}

}  // namespace eng
