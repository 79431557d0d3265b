/*
 * Moves a layout rectangle by linear interpolation, with progress_ as the state that survives
 * between plays. PlayForward starts an engine tween that feeds Apply. It and ResetToBeginning kill
 * the running tween first, so that two tweens never write the position together.
 */
#include "ui/TweenPosition.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"

// With from.x 10 and to.x 50, progress 0.25 puts x at 20. Progress is not clamped, so a value
// above 1 lands beyond `to`.
void TweenPosition::Apply(float progress) {
  progress_ = progress;
  if (auto* rt = node()->GetComponent<eng::RectTransform>())
    rt->anchoredPosition = {from.x + (to.x - from.x) * progress, from.y + (to.y - from.y) * progress};
}

void TweenPosition::ResetToBeginning() {
  tween_.Kill();
  Apply(0);
}

void TweenPosition::PlayForward() {
  if (!node()->GetComponent<eng::RectTransform>()) {
    eng::Log::ErrorS("TweenPosition: ", node()->Path(), " has no layout rectangle");
    return;
  }
  tween_.Kill();
  if (progress_ >= 1) progress_ = 0;
  // A move stopped at 0.25 with a duration of 2 has 1.5 seconds left, and t = 0.5 then maps to
  // progress 0.625, so the pace is kept and nothing jumps.
  const float start = progress_;
  eng::Handle<TweenPosition> self(this);
  tween_ = eng::Engine::Get()
               .TweenSystem()
               .Add(this, duration * (1 - start), nullptr,
                    [self, start](float t) {
                      if (self) self->Apply(start + (1 - start) * t);
                    })
               .SetEase(ease)
               .OnComplete([self] {
                 if (self) self->onFinished.Invoke();
               });
}

void TweenPosition::Bind(eng::TypeBuilder<TweenPosition>& b) {
  b.Field("from", &TweenPosition::from)
      .Field("to", &TweenPosition::to)
      .Field("duration", &TweenPosition::duration)
      .Field("onFinished", &TweenPosition::onFinished)
      .Property("playing", &TweenPosition::IsPlaying)
      .Op("ResetToBeginning", &TweenPosition::ResetToBeginning)
      .Op("PlayForward", &TweenPosition::PlayForward)
      .Op("SetDuration", &TweenPosition::SetDuration);
}
