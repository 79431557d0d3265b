/*
 * Sets the canvas scaler's matching weight once, in Start, from the screen size at that moment.
 * The width and height getters read the rectangle Start looked up, and give 0 until then or when
 * the node has none.
 */
#include "ui/UICanvasScaler.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

// At a middle rate of 1.778, a 750 x 1334 screen has a ratio of about 1.779 and gets 0, while 768
// x 1024 has 1.333 and gets 1. Landscape swaps the weights: 1024 x 768 gets 0.
std::optional<float> UICanvasScaler::MatchFor(int width, int height, float middleRate) {
  if (width <= 0 || height <= 0 || width == height) return std::nullopt;
  if (height > width) {
    const float r = static_cast<float>(height) / static_cast<float>(width);
    return r >= middleRate ? 0.f : 1.f;
  }
  const float r = static_cast<float>(width) / static_cast<float>(height);
  return r >= middleRate ? 1.f : 0.f;
}

void UICanvasScaler::Start() {
  canvasScaler = node()->GetComponent<eng::CanvasScaler>();
  // Looked up before the scaler check, so the size getters work even without a scaler.
  canvasLayoutRect = node()->GetComponent<eng::RectTransform>();
  if (!canvasScaler) {
    eng::Log::ErrorS("UICanvasScaler: ", node()->Path(), " has no CanvasScaler");
    return;
  }
  if (auto match = MatchFor(eng::Platform::ScreenWidth(), eng::Platform::ScreenHeight(), ScreenMiddleRate))
    canvasScaler->SetMatchWidthOrHeight(*match);
}

float UICanvasScaler::CanvasWidth() const {
  return canvasLayoutRect ? canvasLayoutRect->Rect().w : 0.f;
}
float UICanvasScaler::CanvasHeight() const {
  return canvasLayoutRect ? canvasLayoutRect->Rect().h : 0.f;
}

void UICanvasScaler::Bind(eng::TypeBuilder<UICanvasScaler>& b) {
  b.Field("ScreenMiddleRate", &UICanvasScaler::ScreenMiddleRate);
}
