#pragma once
// The one queue through which background threads (web replies, SDK callbacks) hand work to
// the main thread. The frame loop drains it once per frame; nothing else runs posted work.
#include <functional>

namespace eng {

class MainQueue {
 public:
  // Thread-safe; may be called from any thread.
  static void Post(std::function<void()> work);
  // Main thread only: runs everything posted so far, in posting order. Work posted while
  // draining runs on the next drain.
  static void Drain();
  static size_t Pending();
};

}  // namespace eng
