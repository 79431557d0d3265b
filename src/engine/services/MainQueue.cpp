#include "engine/services/MainQueue.hpp"

#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct Posted {
  QueueOwner owner;
  std::function<void()> work;
};

struct QueueState {
  std::mutex mutex;
  std::vector<Posted> queue;
};

// Never destroyed: a background thread may still post while the program exits.
QueueState& State() {
  static auto* state = new QueueState;
  return *state;
}

}  // namespace

QueueOwner QueueOwner::Process() {
  QueueOwner owner;
  owner.process_ = true;
  return owner;
}

bool QueueOwner::Alive() const {
  if (process_) return true;
  if (isObject_) return Object::Resolve(object_) != nullptr;
  return !token_.expired();
}

void MainQueue::Post(QueueOwner owner, std::function<void()> work) {
  QueueState& state = State();
  std::lock_guard lock(state.mutex);
  state.queue.push_back({std::move(owner), std::move(work)});
}

void MainQueue::Drain() {
  QueueState& state = State();
  std::vector<Posted> batch;
  {
    std::lock_guard lock(state.mutex);
    batch.swap(state.queue);
  }
  // Checked just before each piece runs: earlier work in the batch may destroy a later owner.
  for (auto& posted : batch) {
    if (posted.work && posted.owner.Alive()) posted.work();
  }
}

size_t MainQueue::Pending() {
  QueueState& state = State();
  std::lock_guard lock(state.mutex);
  return state.queue.size();
}

}  // namespace eng
