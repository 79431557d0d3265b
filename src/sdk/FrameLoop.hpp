#pragma once
// The one place the SDK layer hands a report from an SDK's own thread to the frame loop. The
// owner is resolved on the main thread when the work runs: a report for an adapter that has gone
// in between is dropped, never run against a dead object. Nothing else is touched off the main
// thread (not even the log, which is the main thread's).
#include <functional>
#include <utility>

#include "engine/scene/Object.hpp"
#include "engine/services/MainQueue.hpp"

namespace sdk {

template <typename T, typename Work>
void PostToFrameLoop(eng::Handle<T> owner, Work work) {
  eng::MainQueue::Post(eng::QueueOwner(owner.Id()), [owner, work = std::move(work)]() mutable {
    if (T* target = owner.Get()) work(*target);
  });
}

// "True" / "False", as the adapters' debug lines spell answers.
inline const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace sdk
