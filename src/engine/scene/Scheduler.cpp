#include "engine/scene/Scheduler.hpp"

#include <algorithm>

#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"

namespace eng {
namespace {
// Waits are floats: 0.1f is a little over 0.1 s, and must not slip a 30 fps frame (seconds).
constexpr double kTimeSlack = 1e-5;
}  // namespace

bool TimerHandle::Pending() const { return scheduler_ && scheduler_->IsPending(id_); }
void TimerHandle::Cancel() {
  if (scheduler_) scheduler_->Cancel(id_);
}

uint64_t Scheduler::Invoke(const Object* owner, std::string name, float seconds, std::function<void()> call) {
  uint64_t id = nextId_++;
  invokes_.push_back(
      {id, Handle<Object>(owner), owner != nullptr, std::move(name), Time::Now() + std::max(0.f, seconds), std::move(call)});
  return id;
}

void Scheduler::CancelInvoke(const Object* owner, const std::string& name) {
  for (auto& d : invokes_)
    if (d.owner.Get() == owner && d.name == name) d.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Object* owner) {
  for (auto& d : invokes_)
    if (d.owner.Get() == owner) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Object* owner, const std::string& name) const {
  for (auto& d : invokes_)
    if (d.Live() && d.owner.Get() == owner && d.name == name) return true;
  return false;
}

TimerHandle Scheduler::After(const Object* owner, float seconds, std::function<void()> call) {
  return TimerHandle(this, Invoke(owner, {}, seconds, std::move(call)));
}

bool Scheduler::IsPending(uint64_t id) const {
  for (auto& d : invokes_)
    if (d.id == id) return d.Live();
  return false;
}

void Scheduler::Cancel(uint64_t id) {
  for (auto& d : invokes_)
    if (d.id == id) d.cancelled = true;
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto r = std::make_unique<Running>();
  r->id = nextId_++;
  r->owner = Handle<Object>(owner);
  r->routine = std::move(routine);
  r->startedFrame = Time::Frame();
  Running* raw = r.get();
  routines_.push_back(std::move(r));
  // Like a plain call: the routine runs at once up to its first wait.
  raw->wait = raw->routine.Resume();
  raw->resumeAt = Time::Now() + raw->wait.seconds;
  return {raw->id};
}

void Scheduler::Stop(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) r->stopped = true;
}

void Scheduler::StopAll(const Object* owner) {
  for (auto& r : routines_)
    if (r->owner.Get() == owner) r->stopped = true;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  for (auto& r : routines_)
    if (r->id == handle.id) return !r->stopped && r->owner && !r->routine.Done();
  return false;
}

void Scheduler::Advance(Running& r, bool endOfFramePass) {
  if (r.stopped || !r.owner || r.routine.Done()) {
    r.stopped = true;
    return;
  }
  bool due = false;
  switch (r.wait.kind) {
    case WaitKind::NextFrame: due = !endOfFramePass && Time::Frame() > r.startedFrame; break;
    // Never in the frame it started waiting, even for 0 s.
    case WaitKind::Seconds:
      due = !endOfFramePass && Time::Frame() > r.startedFrame && Time::Now() + kTimeSlack >= r.resumeAt;
      break;
    case WaitKind::EndOfFrame: due = endOfFramePass; break;
  }
  if (!due) return;
  r.wait = r.routine.Resume();
  r.startedFrame = Time::Frame();
  r.resumeAt = Time::Now() + r.wait.seconds;
  if (r.routine.Done()) r.stopped = true;
}

void Scheduler::Tick() {
  // Delayed calls due by now, in order of due time; calls added meanwhile wait for the next tick.
  // Each is checked again just before it runs: an earlier call may have cancelled it.
  std::vector<size_t> due;
  double now = Time::Now() + kTimeSlack;
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (invokes_[i].Live() && invokes_[i].due <= now) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return invokes_[a].due < invokes_[b].due; });
  for (size_t i : due) {
    Delayed& d = invokes_[i];  // indices hold: only Compact removes entries
    if (!d.Live()) continue;
    d.cancelled = true;
    auto call = std::move(d.call);
    if (call) call();  // may append to invokes_, so `d` is not used after this
  }
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) Advance(*routines_[i], false);
  Compact();
}

void Scheduler::TickEndOfFrame() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i)
    if (routines_[i]->wait.kind == WaitKind::EndOfFrame) Advance(*routines_[i], true);
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(invokes_, [](const Delayed& d) { return !d.Live(); });
  std::erase_if(routines_, [](const std::unique_ptr<Running>& r) { return r->stopped || !r->owner; });
}

void Scheduler::Clear() {
  invokes_.clear();
  routines_.clear();
}

}  // namespace eng
