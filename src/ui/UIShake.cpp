/*
 * Play only marks a start time; Update then turns the elapsed time into a dying sine on the
 * rectangle's nudge, and both the end of the run and OnDisable write zero.
 */
#include "ui/UIShake.hpp"

#include "core/PlayerOptions.hpp"
#include <cmath>
#include <numbers>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/RectTransform.hpp"

void UIShake::Play() {
  if (PlayerOptions::ReducedMotion()) return;
  shaking_ = true;
  started_ = eng::Time::Now();
}

void UIShake::Update() {
  if (!shaking_) return;
  const double t = eng::Time::Now() - started_;
  if (duration <= 0 || t >= duration) {
    shaking_ = false;
    SetOffset(0);
    return;
  }
  const double k = t / duration;
  // The sine is zero at both ends of the run. With the defaults, k = 1/12 is the first peak: 14 *
  // 11/12, about 12.8 units.
  SetOffset(static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * swings * k) * (1 - k)));
}

void UIShake::OnDisable() {
  // Hidden mid-shake, it comes back in its place.
  shaking_ = false;
  SetOffset(0);
}

void UIShake::SetOffset(float x) {
  if (auto* rect = node()->GetComponent<eng::RectTransform>()) rect->nudge = {x, 0};
}

void UIShake::Bind(eng::TypeBuilder<UIShake>& b) {
  b.Field("amplitude", &UIShake::amplitude)
      .Field("duration", &UIShake::duration)
      .Field("swings", &UIShake::swings)
      .Property("shaking", &UIShake::IsShaking)
      .Op("Play", &UIShake::Play);
}
