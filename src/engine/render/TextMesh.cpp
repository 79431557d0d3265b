/*
 * Turns a node's text into a cached texture and queues it as a world sprite, with an optional rim
 * behind it. Collect works out the text's size in screen pixels, builds a style from it and
 * renders again only when its stored copies of text, style or screen generation differ. The
 * default language and text scale are shared by every TextMesh; both are read afresh on each use,
 * so no instance needs telling when they change. MeasureSize builds the same kind of style at a
 * fixed density and only lays it out, needing neither a camera nor an earlier Collect.
 */
#include "engine/render/TextMesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Node.hpp"

namespace eng {
namespace {

TextLang gDefaultLanguage = TextLang::SimplifiedChinese;

}  // namespace

void TextMesh::SetDefaultLanguage(TextLang lang) {
  gDefaultLanguage = lang;
}
TextLang TextMesh::DefaultLanguage() {
  return gDefaultLanguage;
}

TextLang TextMesh::EffectiveLanguage() const {
  switch (language) {
    case TextMeshLang::SimplifiedChinese:
      return TextLang::SimplifiedChinese;
    case TextMeshLang::TraditionalChinese:
      return TextLang::TraditionalChinese;
    case TextMeshLang::Latin:
      return TextLang::Latin;
    case TextMeshLang::Default:
      break;
  }
  // Reached by Default, and also by a number that matches no enumerator.
  return gDefaultLanguage;
}

void TextMesh::Collect(DrawList& list, const RenderContext& context) {
  if (!context.system || text.empty()) return;
  const Vec2 scale = node()->LossyScale();
  // Drawable pixels per metre of this text, so the glyphs are rasterised at their shown size.
  const float pixelsPerUnit = context.camera.PixelsPerUnit() * context.pixelDensity;
  // Height alone sets the glyph size; scale.x affects only the wrap width and mirroring, so uneven
  // scales never stretch letters. A 0.5 m font at scale 2 and 100 pixels per metre gives 100.
  const int pixelSize = static_cast<int>(std::lround(ShownFontSize() * std::fabs(scale.y) * pixelsPerUnit));
  // Also keeps the divisions by pixelsPerUnit below from meeting zero.
  if (pixelSize < 1 || pixelsPerUnit <= 0.f) return;

  TextStyle style;
  style.lang = EffectiveLanguage();
  style.size = pixelSize;
  style.color = {color.R8(), color.G8(), color.B8(), color.A8()};
  style.maxWidth = static_cast<int>(std::lround(maxWidth * std::fabs(scale.x) * pixelsPerUnit));
  style.align = alignment;
  // The size is part of the style, so a zoom or scale change renders again and nothing else does.
  if (!rendered_ || style != shownStyle_ || text != shownText_ ||
      shownGeneration_ != context.system->ScreenGeneration()) {
    // The key is stored before rendering, so text that yields no surface is not tried again each
    // frame, only once the key changes.
    shownGeneration_ = context.system->ScreenGeneration();
    rendered_ = true;
    shownStyle_ = style;
    shownText_ = text;
    texture_.reset();
    outline_.reset();
    const TextImage& image = context.system->TextImages().Get(text, style);
    if (image.surface) {
      texture_ =
          Texture::FromSurface(context.system->SdlRenderer(), image.surface,
                               {static_cast<float>(image.width), static_cast<float>(image.height)}, "text");
    }
    if (image.surface && outlineColor.a > 0) {
      TextStyle os = style;
      os.color = {outlineColor.R8(), outlineColor.G8(), outlineColor.B8(), outlineColor.A8()};
      const TextImage& o = context.system->TextImages().Get(text, os);
      if (o.surface)
        outline_ = Texture::FromSurface(context.system->SdlRenderer(), o.surface,
                                        {static_cast<float>(o.width), static_cast<float>(o.height)}, "text");
    }
  }
  if (!texture_) return;
  if (outline_) {
    // Eight copies around the text, behind it: a rim that reads on any background.
    const float w = outlineWidth, d = outlineWidth * 0.7071f;
    // d is w / sqrt(2), so the diagonal copies sit as far out as the straight ones: 0.045 gives
    // about 0.032 on each axis. Offsets are world metres, untouched by the node's rotation or
    // scale.
    const Vec2 offsets[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vec2& o : offsets) {
      SpriteDraw rim;
      rim.texture = outline_;
      rim.centre = node()->Position().xy() + o;
      rim.size = {std::copysign(outline_->PixelWidth() / pixelsPerUnit, scale.x),
                  std::copysign(outline_->PixelHeight() / pixelsPerUnit, scale.y)};
      rim.rotationDeg = node()->Rotation();
      // Rim and fill share layer and order, so only the sequence of AddSprite calls tells them
      // apart; keep the rim first.
      list.AddSprite(rim, {DrawSpace::World, sortingLayer, sortingOrder});
    }
  }
  if (fillHidden) return;
  SpriteDraw draw;
  draw.texture = texture_;
  draw.centre = node()->Position().xy();
  // The pixel size already contains the scale's magnitude, so only its sign is applied here, to
  // mirror.
  draw.size = {std::copysign(texture_->PixelWidth() / pixelsPerUnit, scale.x),
               std::copysign(texture_->PixelHeight() / pixelsPerUnit, scale.y)};
  draw.rotationDeg = node()->Rotation();
  list.AddSprite(draw, {DrawSpace::World, sortingLayer, sortingOrder});
}

namespace {
float gTextScale = 1.f;
}  // namespace

// NaN, infinity and anything below 1 become 1: 0.8 gives 1, 1.5 stays.
void TextMesh::SetTextScale(float scale) { gTextScale = std::isfinite(scale) && scale >= 1.f ? scale : 1.f; }
float TextMesh::TextScale() { return gTextScale; }
float TextMesh::ShownFontSize() const { return followsTextScale ? fontSize * gTextScale : fontSize; }

Vec2 TextMesh::MeasureSize() const {
  RenderSystem* system = RenderSystem::Current();
  if (!system || text.empty()) return {0, 0};
  // Laid out at a fixed fine pixel size: glyph metrics scale with the size, so this is the
  // shown size to within a pixel of that scale.
  constexpr float kPixelsPerUnit = 200.f;
  const Vec2 scale = node()->LossyScale();
  TextStyle style;
  style.lang = EffectiveLanguage();
  style.size = static_cast<int>(std::lround(ShownFontSize() * std::fabs(scale.y) * kPixelsPerUnit));
  style.maxWidth = static_cast<int>(std::lround(maxWidth * std::fabs(scale.x) * kPixelsPerUnit));
  style.align = alignment;
  // Shown sizes under 0.0025 m round to zero pixels here and measure as nothing.
  if (style.size < 1) return {0, 0};
  const TextLayoutResult layout = system->Text().Layout(text, style);
  int width = 0;  // of the inked lines, not of the wrap box
  for (const TextLine& line : layout.lines) width = std::max(width, line.width);
  // Scale is already included, so callers must not multiply by it again; rotation is not. A widest
  // line of 240 pixels gives 1.2 m.
  return {width / kPixelsPerUnit, layout.height / kPixelsPerUnit};
}

void TextMesh::Bind(TypeBuilder<TextMesh>& b) {
  b.Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("color", &TextMesh::color)
      .Field("alignment", &TextMesh::alignment)
      .Field("maxWidth", &TextMesh::maxWidth)
      .Field("language", &TextMesh::language)
      .Field("sortingLayer", &TextMesh::sortingLayer)
      .Field("sortingOrder", &TextMesh::sortingOrder)
      .Field("followsTextScale", &TextMesh::followsTextScale)
      .Field("outlineColor", &TextMesh::outlineColor)
      .Field("outlineWidth", &TextMesh::outlineWidth)
      .Op("SetText", &TextMesh::SetText);
}

}  // namespace eng
