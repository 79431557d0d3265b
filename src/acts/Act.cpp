#include "acts/Act.hpp"

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

bool Act::IsRunningEngine(const eng::Engine* engine) {
  return engine && eng::Engine::Instance() == engine;
}

void Act::BeginPlay() {
  eng::Engine* engine = eng::Engine::Instance();
  if (!engine) {
    eng::Log::Error("Act: no engine running, the act cannot be started");
    return;
  }
  CancelPendingStart();
  eng::Handle<Act> self(this);
  // Owned by this act: the start dies with it.
  m_timer = engine->Timers().After(this, m_delayTime, [self] {
    if (Act* act = self.Get()) act->Play();
  });
  m_timerEngine = engine;
}

void Act::Play() {
  m_finish = false;
  m_release = false;
}

void Act::Stop() {
  CancelPendingStart();
}

void Act::Finish() {
  if (m_finish) return;
  m_finish = true;
  // A copy: the callback may release this act (dropping the stored one) while it runs.
  if (OnFinishCallBack call = m_finishCallBack) call(this);
}

void Act::Release() {
  if (m_release) return;
  m_finishCallBack = nullptr;
  // A start left pending would play the released act later.
  CancelPendingStart();
  m_release = true;
  m_delayTime = 0;
}

bool Act::IsStartPending() const {
  return IsRunningEngine(m_timerEngine) && m_timer.Pending();
}

void Act::CancelPendingStart() {
  if (IsRunningEngine(m_timerEngine) && m_timer.Pending()) m_timer.Cancel();
  m_timer = {};
  m_timerEngine = nullptr;
}
