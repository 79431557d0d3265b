/*
 * Swings a node's x and y scale along a sine around the scale captured at Awake, which is also
 * what reduced motion and disabling restore.
 */
#include "ui/UIBreathe.hpp"

#include "core/PlayerOptions.hpp"
#include <cmath>
#include <numbers>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"

void UIBreathe::Awake() {
  rest_ = node()->LocalScale();
  started_ = eng::Time::Now();
}

void UIBreathe::Update() {
  if (period <= 0) return;
  if (PlayerOptions::ReducedMotion()) {
    node()->SetLocalScale(rest_);
    // Restarting the clock here lets the swell resume from phase zero, at rest size, without a
    // jump once motion is allowed again.
    started_ = eng::Time::Now();
    return;
  }
  const double phase = (eng::Time::Now() - started_) / period;
  const float k = 1.f + amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * phase));
  node()->SetLocalScale({rest_.x * k, rest_.y * k, rest_.z});
}

void UIBreathe::OnDisable() {
  // A hidden menu comes back at rest, not caught mid-breath.
  node()->SetLocalScale(rest_);
  started_ = eng::Time::Now();
}

void UIBreathe::Bind(eng::TypeBuilder<UIBreathe>& b) {
  b.Field("amplitude", &UIBreathe::amplitude).Field("period", &UIBreathe::period);
}
