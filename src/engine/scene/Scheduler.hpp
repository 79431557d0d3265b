#pragma once
// Delayed calls, routines and timer handles, each owned by an object and ended with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"

namespace eng {

class Component;
class Scheduler;

// A cancellable timer not tied to a name.
class TimerHandle {
 public:
  TimerHandle() = default;
  bool Pending() const;
  void Cancel();

 private:
  friend class Scheduler;
  TimerHandle(Scheduler* s, uint64_t id) : scheduler_(s), id_(id) {}
  Scheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

class Scheduler {
 public:
  // Delayed call owned by `owner`, found again by `name` (empty names are anonymous). With no
  // owner it runs regardless.
  uint64_t Invoke(const Object* owner, std::string name, float seconds, std::function<void()> call);
  void CancelInvoke(const Object* owner, const std::string& name);
  void CancelAllInvokes(const Object* owner);
  bool IsInvoking(const Object* owner, const std::string& name) const;
  TimerHandle After(const Object* owner, float seconds, std::function<void()> call);

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Object* owner);
  bool IsRunning(RoutineHandle handle) const;

  // Frame hooks: after Update, and at the end of the frame.
  void Tick();
  void TickEndOfFrame();
  void Clear();

  bool IsPending(uint64_t id) const;
  void Cancel(uint64_t id);
  size_t InvokeCount() const { return invokes_.size(); }
  size_t RoutineCount() const { return routines_.size(); }

 private:
  struct Delayed {
    uint64_t id;
    Handle<Object> owner;
    bool hasOwner;
    std::string name;
    double due;
    std::function<void()> call;
    bool cancelled = false;  // also set once it has run
    bool Live() const { return !cancelled && (!hasOwner || owner); }
  };
  struct Running {
    uint64_t id;
    Handle<Object> owner;
    Routine routine;
    RoutineWait wait;
    double resumeAt = 0;
    long long startedFrame = 0;
    bool stopped = false;
  };
  void Advance(Running& r, bool endOfFramePass);
  void Compact();

  std::vector<Delayed> invokes_;
  std::vector<std::unique_ptr<Running>> routines_;
  uint64_t nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace eng
