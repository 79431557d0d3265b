#pragma once
// Tweens the colour of a UI element's first graphic from one RGBA colour to another.
#include "acts/UIAct.hpp"
#include "engine/scene/Math.hpp"

class UIActColor : public UIAct {
 public:
  UIActColor(eng::Node* uiElement, eng::Color startColor, eng::Color endColor, float duration);

  void Play() override;
  void Stop() override;
  void Finish() override;
  void Release() override;

 private:
  eng::Handle<eng::Node> m_uiElement;
  eng::Color m_startColor;
  eng::Color m_endColor;
  float m_duration;  // seconds of game time
  eng::Tween m_tweenColor;
};
