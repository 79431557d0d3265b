/*
 * Shared tween handling for the UI acts: the engine noted when a leaf plays later decides whether
 * KillTween may still kill the tween, and Configure ties the tween's end to the act's Finish.
 */
#include "acts/UIAct.hpp"

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

void UIAct::Configure(eng::Tween& tween) {
  tween.SetEase(easeType);
  switch (loopStyle) {
    case eng::LoopType::Once:
      tween.SetLoops(1);
      break;
    case eng::LoopType::Restart:
      tween.SetLoops(-1, eng::LoopType::Restart);
      break;
    case eng::LoopType::PingPong:
      tween.SetLoops(-1, eng::LoopType::PingPong);
      break;
  }
  // The callback may outlive the act, so it holds a handle and does nothing once the act is gone.
  eng::Handle<Act> self(this);
  tween.OnComplete([self] {
    if (Act* act = self.Get()) act->Finish();
  });
}

void UIAct::KillTween(eng::Tween& tween) {
  if (IsRunningEngine(m_tweenEngine)) tween.Kill(false);
  tween = {};
}

void UIAct::ReportMissing(const char* leafName, const char* lacking) {
  eng::Log::ErrorS(leafName, ": the UI element is gone", lacking);
}

eng::Tweens* UIAct::TweenSystemForPlay(const char* leafName) {
  eng::Engine* engine = eng::Engine::Instance();
  if (!engine) {
    eng::Log::ErrorS(leafName, ": no engine running");
    return nullptr;
  }
  m_tweenEngine = engine;
  return &engine->TweenSystem();
}
