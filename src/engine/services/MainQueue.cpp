#include "engine/services/MainQueue.hpp"

#include <mutex>
#include <vector>

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainQueue::Post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_queue.push_back(std::move(work));
}

void MainQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(g_mutex);
    batch.swap(g_queue);
  }
  for (auto& work : batch) {
    if (work) work();
  }
}

size_t MainQueue::Pending() {
  std::lock_guard lock(g_mutex);
  return g_queue.size();
}

}  // namespace eng
