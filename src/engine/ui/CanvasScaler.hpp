#pragma once
// Scales a canvas with the screen: a layout made for `referenceResolution` keeps its proportions
// on other screens. The factor blends the width ratio (match 0) and the height ratio (match 1)
// in log space, so halfway between a screen twice as wide and one half as high gives 1.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"

namespace eng {

class CanvasScaler : public Component {
 public:
  static void Bind(TypeBuilder<CanvasScaler>& b);

  Vec2 referenceResolution{1334, 750};  // canvas units
  float matchWidthOrHeight = 0;         // 0 width .. 1 height

  // Screen pixels per canvas unit for a screen of `screen` logical pixels.
  float ScaleFactor(Vec2 screen) const;
  static float ScaleFactor(Vec2 screen, Vec2 reference, float match);

  void SetReferenceResolution(Vec2 r) { referenceResolution = r; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight = m; }
};

}  // namespace eng
