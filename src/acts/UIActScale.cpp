/*
 * Scales a node evenly through a tween that Play creates afresh and that Stop and Release kill.
 * Unlike the colour and position leaves it needs no component, only the node itself.
 */
#include "acts/UIActScale.hpp"

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

UIActScale::UIActScale(eng::Node* uiElement, float startScale, float endScale, float duration)
    : m_uiElement(uiElement), m_startScale(startScale), m_endScale(endScale), m_duration(duration) {}

void UIActScale::Play() {
  UIAct::Play();
  // A tween of an earlier run would fight this one and finish the act at its own end.
  KillTween(m_tweenScale);
  eng::Node* element = m_uiElement.Get();
  if (!element) {
    eng::Log::Error("UIActScale: the UI element is gone");
    return;
  }
  eng::Tweens* tweens = TweenSystemForPlay("UIActScale");
  if (!tweens) return;
  eng::Handle<eng::Node> target(element);
  const float from = m_startScale, to = m_endScale;
  m_tweenScale = tweens->Add(element, m_duration, nullptr, [target, from, to](float t) {
    // From 1 to 2, t = 0.5 gives (1.5, 1.5, 1.5).
    const float s = eng::Lerp(from, to, t);
    if (eng::Node* n = target.Get()) n->SetLocalScale({s, s, s});
  });
  Configure(m_tweenScale);
}

void UIActScale::Stop() {
  KillTween(m_tweenScale);
  UIAct::Stop();
}

void UIActScale::Finish() {
  UIAct::Finish();
}

void UIActScale::Release() {
  // The base release drops the finish callback first, so nothing later in this method can report
  // to a parent list.
  UIAct::Release();
  KillTween(m_tweenScale);
  m_uiElement.Reset();
}
