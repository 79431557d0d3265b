#pragma once
// The one queue through which background threads (web replies, SDK callbacks) hand work to
// the main thread. The frame loop drains it once per frame; nothing else runs posted work.
//
// Every piece of work names its owner. By the time the queue is drained the owner may be gone
// (a level released, a screen closed); its work is then dropped instead of touching freed
// memory, as a Handle reads null once its target is destroyed.
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/scene/Object.hpp"

namespace eng {

// Who queued work belongs to; checked on the main thread when the work is due. Cheap to copy
// and safe to make on any thread.
class QueueOwner {
 public:
  // No owner: reads as gone, like a null Handle, so its work never runs.
  QueueOwner() = default;
  // An engine object (node, component): alive while its id resolves.
  QueueOwner(ObjectId object) : object_(object), isObject_(true) {}
  QueueOwner(const Object* object) : QueueOwner(object ? object->Id() : ObjectId{}) {}
  // Anything else that can die: the owner keeps a shared_ptr (any type, often a bare token)
  // and the queue holds only a weak one.
  template <typename T>
  QueueOwner(const std::shared_ptr<T>& token) : token_(token) {}
  template <typename T>
  QueueOwner(const std::weak_ptr<T>& token) : token_(token) {}
  // Engine services that live as long as the program (the web service's own bookkeeping).
  static QueueOwner Process();

  // Main thread only for an object owner (the object table is not shared with other threads).
  bool Alive() const;

 private:
  ObjectId object_;
  bool isObject_ = false;
  bool process_ = false;
  std::weak_ptr<const void> token_;
};

class MainQueue {
 public:
  // Thread-safe; may be called from any thread.
  static void Post(QueueOwner owner, std::function<void()> work);
  // Main thread only: runs everything posted so far whose owner is still alive, in posting
  // order; work of owners that are gone is dropped. Work posted while draining runs on the
  // next drain.
  static void Drain();
  // Work waiting for the next drain, whether or not its owner is still alive.
  static size_t Pending();
};

}  // namespace eng
