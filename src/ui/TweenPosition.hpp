#pragma once
// Moves its node's layout rectangle from one anchored position to another (canvas units) over a
// duration, set up in the layout and played from code. Disabling it stops the move where it is.
#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Tween.hpp"

class TweenPosition : public eng::Component {
 public:
  eng::Vec2 from;
  eng::Vec2 to;
  float duration = 1.f;  // seconds of game time
  eng::Ease ease = eng::Ease::Linear;
  eng::VoidEvent onFinished;

  // Puts the rectangle back at `from` and stops any move.
  void ResetToBeginning();
  // Moves from the current progress towards `to`; a finished tween starts again from `from`.
  void PlayForward();
  void SetDuration(float seconds) { duration = seconds; }
  bool IsPlaying() const { return tween_.IsActive(); }

  void OnDisable() override { tween_.Kill(); }

  static void Bind(eng::TypeBuilder<TweenPosition>& b);

 private:
  void Apply(float progress);
  eng::Tween tween_;
  float progress_ = 0;  // 0 at `from`, 1 at `to`
};
