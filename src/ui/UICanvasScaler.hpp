#pragma once
// Chooses whether the canvas scales with the screen's width or its height: on screens at least
// as elongated as ScreenMiddleRate the short side governs, on squarer ones the long side, so the
// reference layout always fits. Square screens keep the scaler as it is.
#include <optional>

#include "engine/scene/Component.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

class UICanvasScaler : public eng::Component {
 public:
  eng::Handle<eng::CanvasScaler> canvasScaler;
  eng::Handle<eng::RectTransform> canvasLayoutRect;
  float ScreenMiddleRate = 1.778f;  // long side over short side where the matching switches

  void Start() override;

  // The matching weight (0 width, 1 height) for a screen; none for a square one.
  static std::optional<float> MatchFor(int width, int height, float middleRate);

  float CanvasWidth() const;
  float CanvasHeight() const;

  static void Bind(eng::TypeBuilder<UICanvasScaler>& b);
};
