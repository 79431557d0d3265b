#pragma once
// A timed action: started after a delay, stopped, reporting once when it has finished, and
// released when its user is done with it. Acts combine into trees (ActSerial, ActParallel); the
// leaves are concrete actions such as the UI tweens. Acts are plain objects, not components;
// being engine objects, the deferred calls that name them (their delayed start, a parent's
// notice, a tween's finish) read them through handles and are skipped once an act is gone.
//
// Main thread only.
#include <functional>
#include <memory>

#include "engine/scene/Object.hpp"
#include "engine/scene/Scheduler.hpp"

namespace eng {
class Engine;
}

class Act : public eng::Object {
 public:
  using OnFinishCallBack = std::function<void(Act* act)>;

  Act() = default;
  ~Act() override = default;

  // Runs Play() after the delay (seconds of game time). A start still pending is replaced.
  void BeginPlay();
  virtual void Play();
  // Cancels a pending start; reports no finish.
  virtual void Stop();
  // Reports the finish once per run.
  virtual void Finish();
  // Drops the callback and any pending start; the act is not meant to be played again.
  virtual void Release();

  void SetFinishCallBack(OnFinishCallBack callBack) { m_finishCallBack = std::move(callBack); }
  void SetDely(float delyTime) { m_delayTime = delyTime; }

  float DelayTime() const { return m_delayTime; }
  bool IsFinished() const { return m_finish; }
  bool IsReleased() const { return m_release; }
  bool HasFinishCallBack() const { return static_cast<bool>(m_finishCallBack); }
  bool IsStartPending() const;

 protected:
  // True while `engine` is the running engine, so a handle taken from it may still be used.
  static bool IsRunningEngine(const eng::Engine* engine);

  OnFinishCallBack m_finishCallBack;
  eng::TimerHandle m_timer;
  float m_delayTime = 0;
  bool m_finish = false;
  bool m_release = false;

 private:
  void CancelPendingStart();
  const eng::Engine* m_timerEngine = nullptr;  // whose scheduler m_timer belongs to
};

using ActPtr = std::shared_ptr<Act>;
