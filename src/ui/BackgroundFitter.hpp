#pragma once
// Sizes a background picture to cover the canvas: on a landscape canvas a wide picture fills the
// height (cropped left and right) and any other fills the width hanging from the top edge
// (cropped at the bottom); on a portrait or square canvas it fills the width, centred.
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"

class BackgroundFitter : public eng::Component {
 public:
  eng::Handle<eng::RectTransform> m_uiCanvasRect;
  eng::Handle<eng::RectTransform> m_painting;  // this node's rectangle, the picture's frame
  eng::Handle<eng::UiImage> m_image;

  void Awake() override;
  void Start() override;
  // The canvas takes its final size from the scaler after the first Starts, and again whenever
  // the screen changes: fit again then, or the picture keeps the shape of an older canvas.
  void LateUpdate() override;

  // Fits the image, first putting `picture` into it when one is given.
  void SetImageSize(const std::string& picture = {});

  // Anchors and pivot, anchored position and size for a picture of `picture` size on a canvas
  // of `canvas` size (both in canvas units).
  struct Fit {
    eng::Vec2 anchor;  // anchorMin = anchorMax = pivot
    eng::Vec2 size;
    bool hangFromTop = false;  // the anchored position is then reset to 0, 0
  };
  static Fit FitFor(eng::Vec2 picture, eng::Vec2 canvas);

  static void Bind(eng::TypeBuilder<BackgroundFitter>& b);

 private:
  eng::Vec2 fittedCanvas_{};  // canvas size of the last fit
};
