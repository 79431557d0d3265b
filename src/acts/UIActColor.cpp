/*
 * Fades a graphic by writing a blended colour on each tween update. Every Play drops the previous
 * tween and looks the graphic up again, and the new tween's completion reaches Finish through
 * Configure.
 */
#include "acts/UIActColor.hpp"

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/Graphic.hpp"

UIActColor::UIActColor(eng::Node* uiElement, eng::Color startColor, eng::Color endColor, float duration)
    : m_uiElement(uiElement), m_startColor(startColor), m_endColor(endColor), m_duration(duration) {}

void UIActColor::Play() {
  UIAct::Play();
  // A tween of an earlier run would fight this one and finish the act at its own end.
  KillTween(m_tweenColor);
  eng::Node* element = m_uiElement.Get();
  eng::Graphic* graphic = element ? element->GetComponent<eng::Graphic>() : nullptr;
  if (!graphic) {
    eng::Log::Error("UIActColor: the UI element is gone or has no graphic");
    return;
  }
  eng::Tweens* tweens = TweenSystemForPlay("UIActColor");
  if (!tweens) return;
  eng::Handle<eng::Graphic> target(graphic);
  const eng::Color from = m_startColor, to = m_endColor;
  // The update holds a handle and copies of both colours, so it never touches this act, and a
  // graphic that has gone is skipped. A red going from 0 to 1 is 0.25 at t = 0.25.
  m_tweenColor = tweens->Add(graphic, m_duration, nullptr, [target, from, to](float t) {
    if (eng::Graphic* g = target.Get())
      g->color = {eng::Lerp(from.r, to.r, t), eng::Lerp(from.g, to.g, t), eng::Lerp(from.b, to.b, t),
                  eng::Lerp(from.a, to.a, t)};
  });
  Configure(m_tweenColor);
}

void UIActColor::Stop() {
  KillTween(m_tweenColor);
  UIAct::Stop();
}

void UIActColor::Finish() {
  UIAct::Finish();
}

void UIActColor::Release() {
  UIAct::Release();
  KillTween(m_tweenColor);
  m_uiElement.Reset();
}
