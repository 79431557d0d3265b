/*
 * Makes a picture of a label's text, keeps it as a texture and queues it for drawing. Draw takes
 * the markup from DisplayMarkup and the style from StyleFor, may enlarge the size through
 * GrownSize, and makes new textures only if the outcome differs from the remembered shown values.
 * Pictures are measured in drawable pixels and rectangles in screen pixels; `density` converts
 * between the two.
 */
#include "engine/ui/UIText.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.hpp"
#include "engine/text/RichText.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {
namespace {

TextAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return TextAlign::Center;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return TextAlign::Right;
    default: return TextAlign::Left;
  }
}

// 0 left/top, 0.5 centre, 1 right/bottom.
float HFrac(TextAnchor a) {
  const TextAlign h = Horizontal(a);
  return h == TextAlign::Left ? 0.f : h == TextAlign::Center ? 0.5f : 1.f;
}
float VFrac(TextAnchor a) {
  // Relies on the enumerators running in rows of three, top row first: value 7 gives row 2 and so
  // 1, the bottom.
  const int row = static_cast<int>(a) / 3;
  return row * 0.5f;
}

}  // namespace

std::string UIText::EscapeTags(const std::string& plain) {
  // Text that holds nothing the parser would take out comes back unchanged, so a plain "a < b"
  // gains no extra characters.
  if (RichText::PlainText(plain) == plain) return plain;
  std::string out;
  out.reserve(plain.size() + 8);
  for (char c : plain) {
    out += c;
    if (c == '<') out += "\xE2\x80\x8B";  // a zero-width space after '<' keeps it from opening a tag
  }
  return out;
}

std::string UIText::DisplayMarkup() const { return richText ? text : EscapeTags(text); }

TextStyle UIText::StyleFor(const UiPlacement& placement, float density) const {
  const RectF r = placement.ScreenRect();
  const Color c = ShownColor();
  TextStyle st;
  st.lang = UiSystem::Resolve(language);
  // A font size of 32 at pixel scale 1.5 and density 2 gives 96 drawable pixels; a tiny scale
  // still gives at least 1.
  st.size = std::max(1, static_cast<int>(std::lround(fontSize * placement.PixelScale().y * density)));
  // Alpha stays 255 here and is applied as a tint in Draw; in the style, it would force a new
  // picture at every step of a fade.
  st.color = {c.R8(), c.G8(), c.B8(), 255};
  // 0 stands for no wrapping, so a wrapped label in a rectangle without width gets 1 instead.
  st.maxWidth = wrap ? std::max(1, static_cast<int>(std::lround(r.w * density))) : 0;
  st.align = Horizontal(alignment);
  return st;
}

void UIText::Draw(UiDrawContext& ctx, const UiPlacement& placement) {
  if (!ctx.ui) return;
  const float density = ctx.ui->PixelDensity();
  TextStyle st = StyleFor(placement, density);
  std::string markup = DisplayMarkup();
  // Must come before the comparison below, so that shownStyle_ holds the grown size and a changed
  // text scale leads to a new picture.
  if (UiSystem::TextScale() > 1.f) st.size = GrownSize(*ctx.ui, markup, st, placement.ScreenRect(), density);
  if (!rendered_ || markup != shownMarkup_ || !(st == shownStyle_) || density != shownDensity_ ||
      generation_ != ctx.ui->RendererGeneration()) {
    const TextImage& img = ctx.ui->TextImages().Get(markup, st);
    texture_ = img.surface && ctx.ui->Renderer()
                   ? Texture::FromSurface(ctx.ui->Renderer(), img.surface,
                                          {static_cast<float>(img.width), static_cast<float>(img.height)}, "text")
                   : nullptr;
    texW_ = img.width;
    texH_ = img.height;
    outlineTexture_ = nullptr;
    if (outlineColor.a > 0 && img.surface && ctx.ui->Renderer()) {
      // The same text in the outline's colour (tags' own colours included), drawn around it.
      TextStyle os = st;
      os.color = {outlineColor.R8(), outlineColor.G8(), outlineColor.B8(), 255};
      const std::string rimMarkup = markup.find("<color") != std::string::npos ? RichText::PlainText(markup) : markup;
      const TextImage& o = ctx.ui->TextImages().Get(rimMarkup, os);
      if (o.surface)
        outlineTexture_ = Texture::FromSurface(ctx.ui->Renderer(), o.surface,
                                               {static_cast<float>(o.width), static_cast<float>(o.height)}, "text");
    }
    // Moved from only now, after both pictures have been made from it.
    shownMarkup_ = std::move(markup);
    shownStyle_ = st;
    shownDensity_ = density;
    rendered_ = true;
    generation_ = ctx.ui->RendererGeneration();
    ++redraws_;
  }
  const RectF r = placement.ScreenRect();
  // Back to screen pixels: a picture 200 wide at density 2 covers 100.
  const Vec2 size{texW_ / density, texH_ / density};
  // The anchor's fraction of the spare space goes before the text: 100 wide text centred in 300
  // starts 100 in. Text larger than the rectangle makes the spare space negative and spills over,
  // on both sides if centred.
  shownRect_ = {r.x + (r.w - size.x) * HFrac(alignment), r.y + (r.h - size.y) * VFrac(alignment), size.x, size.y};
  const float alpha = ShownColor().a;
  // shownRect_ is already set, so a fully faded label still reports where its text would be.
  if (!texture_ || alpha <= 0) return;
  if (outlineTexture_ && outlineColor.a > 0) {
    // Eight copies around the text: a rim that reads on any background.
    const float w = outlineWidth * placement.PixelScale().y;
    const Vec2 centre{shownRect_.x + size.x * 0.5f, shownRect_.y + size.y * 0.5f};
    // About 1 / sqrt(2), which puts the diagonal copies as far from the text as the straight ones.
    const float d = w * 0.7071f;
    const Vec2 offsets[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vec2& o : offsets) {
      SpriteDraw rim;
      rim.texture = outlineTexture_;
      rim.centre = centre + o;
      rim.size = size;
      // White keeps the texture's own colour, and the two alphas multiply: a label at 0.5 with an
      // outline at 0.8 draws its rim at 0.4.
      rim.tint = {255, 255, 255, Color{1, 1, 1, alpha * outlineColor.a}.A8()};
      ctx.list->AddSprite(rim, ctx.NextKey());
    }
  }
  if (fillHidden) return;
  SpriteDraw s;
  s.texture = texture_;
  s.centre = {shownRect_.x + size.x * 0.5f, shownRect_.y + size.y * 0.5f};
  s.size = size;
  s.tint = {255, 255, 255, Color{1, 1, 1, alpha}.A8()};
  ctx.list->AddSprite(s, ctx.NextKey());
}

// Trying sizes means making several text pictures, so the answer is kept until the markup, base
// style, box or text scale changes.
int UIText::GrownSize(UiSystem& ui, const std::string& markup, const TextStyle& base, const RectF& rect,
                      float density) {
  const RectF box{0, 0, rect.w * density, rect.h * density};
  if (markup == fitMarkup_ && base == fitBase_ && box.w == fitBox_.w && box.h == fitBox_.h &&
      UiSystem::TextScale() == fitScale_)
    return fitSize_;
  fitMarkup_ = markup;
  fitBase_ = base;
  fitBox_ = box;
  fitScale_ = UiSystem::TextScale();
  // From the full growth down to none, the first size whose picture stays inside the rectangle
  // (a label already larger than its place keeps its own size).
  // A size that breaks the text into more lines than it had is no growth either: the lines would
  // leave the button or plate the label sits on.
  constexpr int kSteps = 5;
  // The answer if none of the sizes tried below fits.
  fitSize_ = base.size;
  const int baseHeight = ui.TextImages().Get(markup, base).height;
  for (int i = kSteps; i > 0; --i) {
    TextStyle st = base;
    // With a text scale of 1.5 and a base size of 20, this tries 30, 28, 26, 24 and 22.
    const float grow = 1.f + (fitScale_ - 1.f) * static_cast<float>(i) / kSteps;
    st.size = std::max(base.size, static_cast<int>(std::lround(base.size * grow)));
    const TextImage& img = ui.TextImages().Get(markup, st);
    const bool sameLines = img.height <= baseHeight * grow * 1.1f + 1;
    if (sameLines && img.width <= box.w + 1 && img.height <= box.h + 1) {
      fitSize_ = st.size;
      break;
    }
  }
  return fitSize_;
}

// Writing these fields directly is enough to update the label, since Draw compares markup and
// style each time it runs.
void UIText::Bind(TypeBuilder<UIText>& b) {
  b.Field("text", &UIText::text)
      .Field("fontSize", &UIText::fontSize)
      .Field("alignment", &UIText::alignment)
      .Field("wrap", &UIText::wrap)
      .Field("language", &UIText::language)
      .Field("richText", &UIText::richText)
      .Field("outlineColor", &UIText::outlineColor)
      .Field("outlineWidth", &UIText::outlineWidth)
      .Op("SetText", &UIText::SetText)
      .Op("SetFontSize", &UIText::SetFontSize);
}

}  // namespace eng
