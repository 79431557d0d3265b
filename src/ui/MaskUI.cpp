/*
 * Fades an image in, runs the caller's step, then fades it out and switches it off, as two chained
 * tweens.
 */
#include "ui/MaskUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/UiTween.hpp"

void MaskUI::ShowMask(std::function<void()> cb) {
  if (!maskImage) {
    // Without the image there is no fade, but the caller's step (a replay, the next level) still runs.
    eng::Log::ErrorS("MaskUI: ", node()->Path(), " has no maskImage");
    if (cb) cb();
    return;
  }
  // Starts from the uncovered colour, whatever an earlier fade left behind.
  maskImage->SetColor(normalColor);
  maskImage->node()->SetActive(true);
  eng::Handle<MaskUI> self(this);
  eng::TweenImageColor(maskImage.Get(), showColor, kFadeSeconds).OnComplete([self, cb] {
    if (cb) cb();
    // Tested after the step because the step may itself have destroyed the mask, for instance
    // along with its screen.
    if (!self || !self->maskImage) return;
    eng::TweenImageColor(self->maskImage.Get(), self->normalColor, kFadeSeconds).OnComplete([self] {
      if (self && self->maskImage) self->maskImage->node()->SetActive(false);
    });
  });
}

bool MaskUI::IsFading() const {
  // Relies on ShowMask switching the image's node on at the start and off at the end.
  return maskImage && maskImage->node()->ActiveSelf();
}

void MaskUI::Bind(eng::TypeBuilder<MaskUI>& b) {
  b.Field("maskImage", &MaskUI::maskImage, eng::Required)
      .Field("normalColor", &MaskUI::normalColor)
      .Field("showColor", &MaskUI::showColor)
      .Op("ShowMask", &MaskUI::ShowMaskOnly);
}
