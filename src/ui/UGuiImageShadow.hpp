#pragma once
// A drop shadow for an image: a tinted copy of it, drawn behind its siblings and kept at an
// offset from it every late step.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/ui/UiImage.hpp"

class UGuiImageShadow : public eng::Component {
 public:
  eng::Vec3 offset{3, 3, 0};  // canvas units, y up
  eng::Color shadowColor{0, 0, 0, 0.3f};
  eng::Handle<eng::UiImage> curImage;
  eng::Handle<eng::UiImage> shadowImage;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Bind(eng::TypeBuilder<UGuiImageShadow>& b);

 private:
  void Follow();
};
