/*
 * Moves a UI element by splitting one blended Vec3 between the rectangle and the node. Play
 * replaces any earlier tween, and Configure must follow Add, because it sets up the tween just
 * made.
 */
#include "acts/UIActPosition.hpp"

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"

UIActPosition::UIActPosition(eng::Node* uiElement, eng::Vec3 startPosition, eng::Vec3 endPosition,
                             float duration)
    : m_uiElement(uiElement),
      m_startPosition(startPosition),
      m_endPosition(endPosition),
      m_duration(duration) {}

void UIActPosition::Play() {
  UIAct::Play();
  // A tween of an earlier run would fight this one and finish the act at its own end.
  KillTween(m_tweenPosition);
  eng::Node* element = m_uiElement.Get();
  eng::RectTransform* rect = element ? element->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) {
    eng::Log::Error("UIActPosition: the UI element is gone or has no rectangle");
    return;
  }
  eng::Tweens* tweens = TweenSystemForPlay("UIActPosition");
  if (!tweens) return;
  eng::Handle<eng::RectTransform> target(rect);
  const eng::Vec3 from = m_startPosition, to = m_endPosition;
  m_tweenPosition = tweens->Add(rect, m_duration, nullptr, [target, from, to](float t) {
    eng::RectTransform* r = target.Get();
    if (!r) return;
    const eng::Vec3 p = eng::Lerp(from, to, t);
    // From (0, 0, 0) to (100, 40, 2), t = 0.5 gives an anchored position of (50, 20) and a local z
    // of 1.
    r->anchoredPosition = p.xy();
    // The local position is read back first so that only its z changes; x and y are written as
    // they were found.
    eng::Vec3 local = r->node()->LocalPosition();
    local.z = p.z;
    r->node()->SetLocalPosition(local);
  });
  Configure(m_tweenPosition);
}

void UIActPosition::Stop() {
  KillTween(m_tweenPosition);
  UIAct::Stop();
}

void UIActPosition::Finish() {
  UIAct::Finish();
}

void UIActPosition::Release() {
  UIAct::Release();
  KillTween(m_tweenPosition);
  m_uiElement.Reset();
}
