#pragma once
// Tweens a UI element's uniform scale: (s, s, s) from the start factor to the end factor.
#include "acts/UIAct.hpp"

class UIActScale : public UIAct {
 public:
  UIActScale(eng::Node* uiElement, float startScale, float endScale, float duration);

  void Play() override;
  void Stop() override;
  void Finish() override;
  void Release() override;

 private:
  eng::Handle<eng::Node> m_uiElement;
  float m_startScale;
  float m_endScale;
  float m_duration;  // seconds of game time
  eng::Tween m_tweenScale;
};
