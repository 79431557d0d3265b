#pragma once
// One bar of the development bar chart: its index and a bar whose height is the value.
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"

class CurueItem : public eng::Component {
 public:
  eng::Handle<eng::UiImage> barImage;
  eng::Handle<eng::UIText> indexText;

  // `_value` is the bar's height in canvas units; its width stays.
  void Init(int index, float _value, eng::Color _color);

  static void Bind(eng::TypeBuilder<CurueItem>& b);
};
