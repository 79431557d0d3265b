#include "engine/ui/UiImage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

bool UiImage::IsSliced() const {
  return border.size() == 4 && std::any_of(border.begin(), border.end(), [](float b) { return b > 0; });
}

std::vector<UiImage::Slice> UiImage::NineSlices(const RectF& dst, Vec2 tex, Vec2 natural,
                                                const std::vector<float>& border, float pixelScale) {
  std::vector<Slice> out;
  if (border.size() != 4 || natural.x <= 0 || natural.y <= 0) return out;
  const float l = border[0], b = border[1], r = border[2], t = border[3];
  // Shown border widths in screen pixels, shrunk together when they do not fit.
  float sl = l * pixelScale, sr = r * pixelScale, st = t * pixelScale, sb = b * pixelScale;
  if (sl + sr > dst.w && sl + sr > 0) {
    const float k = dst.w / (sl + sr);
    sl *= k;
    sr *= k;
  }
  if (st + sb > dst.h && st + sb > 0) {
    const float k = dst.h / (st + sb);
    st *= k;
    sb *= k;
  }
  const float kx = tex.x / natural.x, ky = tex.y / natural.y;  // texture pixels per picture unit
  // Every cut on a whole pixel, in the picture and on the screen: the renderer cuts each quad to
  // whole pixels on its own, so fractional cuts leave a one-pixel gap or overlap along a seam
  // wherever two slices meet (visible as thin lines across every panel and button).
  const float srcX[4] = {0, std::round(l * kx), std::round(tex.x - r * kx), tex.x};
  const float srcY[4] = {0, std::round(t * ky), std::round(tex.y - b * ky), tex.y};  // rows run top down
  const float dstX[4] = {std::round(dst.x), std::round(dst.x + sl), std::round(dst.x + dst.w - sr),
                         std::round(dst.x + dst.w)};
  const float dstY[4] = {std::round(dst.y), std::round(dst.y + st), std::round(dst.y + dst.h - sb),
                         std::round(dst.y + dst.h)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Slice s{{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]},
              {dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]}};
      if (!s.source.Empty() && !s.dest.Empty()) out.push_back(s);
    }
  }
  return out;
}

void UiImage::Draw(UiDrawContext& ctx, const UiPlacement& placement) {
  const RectF r = placement.ScreenRect();
  if (r.Empty()) return;
  const Color shown = ShownColor();
  if (shown.a <= 0) return;
  const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  if (sprite.empty()) {
    RectDraw rect;
    rect.centre = centre;
    rect.size = {r.w, r.h};
    rect.color = ToRgba(shown);
    ctx.list->AddRect(rect, ctx.NextKey());
    return;
  }
  if (!ctx.ui) return;
  if (!IsSliced()) {
    TextureHandle tex = ctx.ui->Picture(sprite, {r.w, r.h}, grey);
    if (!tex) return;
    SpriteDraw s;
    s.texture = tex;
    s.centre = centre;
    s.size = {r.w, r.h};
    s.tint = ToRgba(shown);
    ctx.list->AddSprite(s, ctx.NextKey());
    return;
  }
  // Sliced pictures are rasterised at their own size times the canvas scale, so the corners
  // come out at the pixels they are shown at.
  const float scale = placement.PixelScale().y;
  if (naturalFor_ != sprite) {
    natural_ = UiSystem::NaturalSize(sprite);
    naturalFor_ = sprite;
  }
  const Vec2 natural = natural_;
  TextureHandle tex = ctx.ui->Picture(sprite, natural * scale, grey);
  if (!tex) return;
  const Vec2 texSize{static_cast<float>(tex->PixelWidth()), static_cast<float>(tex->PixelHeight())};
  const Vec2 own = natural.x > 0 ? natural : tex->NaturalSize();
  for (const Slice& slice : NineSlices(r, texSize, own, border, scale)) {
    SpriteDraw s;
    s.texture = tex;
    s.centre = {slice.dest.x + slice.dest.w * 0.5f, slice.dest.y + slice.dest.h * 0.5f};
    s.size = {slice.dest.w, slice.dest.h};
    s.source = slice.source;
    s.tint = ToRgba(shown);
    ctx.list->AddSprite(s, ctx.NextKey());
  }
}

void UiImage::SetNativeSize() {
  auto* rt = node()->GetComponent<RectTransform>();
  const Vec2 size = UiSystem::NaturalSize(sprite);
  if (!rt || size.x <= 0 || size.y <= 0) {
    Log::ErrorS("Image.SetNativeSize: no size for '", sprite, "' on ", node()->Path());
    return;
  }
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void UiImage::Bind(TypeBuilder<UiImage>& b) {
  b.Field("sprite", &UiImage::sprite, UiPicturePath)
      .Field("border", &UiImage::border)
      .Field("grey", &UiImage::grey)
      .Op("SetNativeSize", &UiImage::SetNativeSize)
      .Op("SetGrey", &UiImage::SetGrey)
      .Op("SetSprite", &UiImage::SetSprite);
}

}  // namespace eng
