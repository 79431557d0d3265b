/*
 * Turns the platform's active toast into two screen-space draws, a dark plate and the text over
 * it. The text is rendered to a texture when its wording or the screen generation changes, and
 * that texture serves the frames between. Position and fade are worked out on each call from the
 * camera, the texture's size and the toast's remaining time.
 */
#include "engine/render/ToastLayer.hpp"

#include <algorithm>

#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/Texture.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSystem.hpp"

namespace eng {

namespace {
constexpr int kFontPx = 28;
constexpr float kPadding = 18.f;       // logical pixels around the text
constexpr float kBottomMargin = 90.f;  // from the bottom edge, clear of the on-screen buttons
constexpr int kToastLayer = 1000;      // above every screen
}  // namespace

void ToastLayer::Collect(DrawList& list, const Camera2D& camera) {
  const Toast* toast = Platform::ActiveToast();
  if (!toast || toast->text.empty()) return;
  // A missing texture also counts as stale, so a text that gave no surface is tried again on the
  // next call.
  if (toast->text != shownText_ || !texture_ || shownGeneration_ != system_.ScreenGeneration()) {
    shownGeneration_ = system_.ScreenGeneration();
    shownText_ = toast->text;
    // Dropped first, so a failed render draws nothing instead of the previous toast's text.
    texture_.reset();
    TextStyle style;
    style.size = kFontPx;
    style.lang = TextLang::SimplifiedChinese;  // its face covers Latin too
    style.color = {255, 255, 255, 255};
    style.maxWidth = static_cast<int>(camera.screenSize.x * 0.7f);
    style.align = TextAlign::Center;
    const TextImage& image = system_.TextImages().Get(shownText_, style);
    if (image.surface)
      texture_ = Texture::FromSurface(system_.SdlRenderer(), image.surface,
                                      {static_cast<float>(image.width), static_cast<float>(image.height)}, "toast");
  }
  if (!texture_) return;
  const float w = static_cast<float>(texture_->PixelWidth());
  const float h = static_cast<float>(texture_->PixelHeight());
  const Vec2 centre{camera.screenSize.x * 0.5f, camera.screenSize.y - kBottomMargin - h * 0.5f};
  // Fade out over the last quarter second.
  const float alpha = std::clamp(toast->remaining / 0.25f, 0.f, 1.f);
  RectDraw back;
  back.centre = centre;
  back.size = {w + 2 * kPadding, h + kPadding};
  // With 0.125 s left alpha is 0.5, so the plate gets 100 and the text 127.
  back.color = {40, 34, 32, static_cast<uint8_t>(200 * alpha)};
  list.AddRect(back, {DrawSpace::Screen, kToastLayer, 0});
  SpriteDraw text;
  text.texture = texture_;
  text.centre = centre;
  text.size = {w, h};
  text.tint = {255, 255, 255, static_cast<uint8_t>(255 * alpha)};
  list.AddSprite(text, {DrawSpace::Screen, kToastLayer, 1});
}

}  // namespace eng
