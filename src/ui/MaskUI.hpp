#pragma once
// A full-screen fade: covers the screen, runs a callback under full cover, uncovers it.
// Used between levels (replay, next level).
#include <functional>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/ui/UiImage.hpp"

class MaskUI : public eng::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;  // each way

  eng::Handle<eng::UiImage> maskImage;
  eng::Color normalColor{0, 0, 0, 0};
  eng::Color showColor{0, 0, 0, 1};

  // `cb` (may be empty) runs at the midpoint, 0.5 s in; the image is off again 1 s in. A second
  // call during a fade animates the same image alongside the first.
  void ShowMask(std::function<void()> cb);
  // For listener lists: the fade with nothing at the midpoint.
  void ShowMaskOnly() { ShowMask(nullptr); }
  // The image is up from the start of a fade to its end.
  bool IsFading() const;

  static void Bind(eng::TypeBuilder<MaskUI>& b);
};
