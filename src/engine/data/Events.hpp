#pragma once
// Listener lists: ordered calls configured in data (target object, operation of one of its
// components, fixed argument) followed by calls added at run time. Raising runs the data
// calls in order, then the run-time ones in the order they were added; a call whose target
// is gone is skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Value.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

struct OpInfo;

struct ListenerCall {
  Handle<Object> target;  // a component, or the node itself for node operations
  const OpInfo* op = nullptr;
  Arg arg;
  bool passRaised = false;  // the op takes the raised value rather than a fixed one
  std::string description;  // "Path/To:Type.Op", for diagnostics
};

class ListenerList {
 public:
  using ListenerId = int;

  void AddPersistent(ListenerCall call) { persistent_.push_back(std::move(call)); }
  const std::vector<ListenerCall>& PersistentCalls() const { return persistent_; }
  size_t RuntimeCount() const { return runtime_.size(); }
  void RemoveListener(ListenerId id);
  // Removes the calls added at run time; the data calls stay.
  void RemoveAllListeners() { runtime_.clear(); }

 protected:
  ListenerId AddRuntime(std::function<void(const Arg&)> fn, const Object* owner);
  void Raise(const Arg& raised) const;

 private:
  struct Runtime {
    ListenerId id;
    bool hasOwner;
    Handle<Object> owner;
    std::function<void(const Arg&)> fn;
  };
  std::vector<ListenerCall> persistent_;
  std::vector<Runtime> runtime_;
  ListenerId nextId_ = 1;
};

class VoidEvent : public ListenerList {
 public:
  // With an owner, the listener is skipped once the owner is destroyed.
  ListenerId AddListener(std::function<void()> fn, const Object* owner = nullptr) {
    return AddRuntime([f = std::move(fn)](const Arg&) { f(); }, owner);
  }
  void Invoke() const { Raise({}); }
};

class BoolEvent : public ListenerList {
 public:
  ListenerId AddListener(std::function<void(bool)> fn, const Object* owner = nullptr) {
    return AddRuntime([f = std::move(fn)](const Arg& a) { f(std::get<bool>(a)); }, owner);
  }
  void Invoke(bool value) const { Raise(value); }
};

class IntEvent : public ListenerList {
 public:
  ListenerId AddListener(std::function<void(int)> fn, const Object* owner = nullptr) {
    return AddRuntime([f = std::move(fn)](const Arg& a) { f(std::get<int>(a)); }, owner);
  }
  void Invoke(int value) const { Raise(value); }
};

class FloatEvent : public ListenerList {
 public:
  ListenerId AddListener(std::function<void(float)> fn, const Object* owner = nullptr) {
    return AddRuntime([f = std::move(fn)](const Arg& a) { f(std::get<float>(a)); }, owner);
  }
  void Invoke(float value) const { Raise(value); }
};

class Node;

class NodeEvent : public ListenerList {
 public:
  ListenerId AddListener(std::function<void(Node*)> fn, const Object* owner = nullptr);
  void Invoke(Node* node) const;
};

// Two nodes: run-time listeners only (no operation takes two arguments).
class TwoNodeEvent {
 public:
  int AddListener(std::function<void(Node*, Node*)> fn, const Object* owner = nullptr);
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke(Node* a, Node* b) const;

 private:
  struct Entry {
    bool hasOwner;
    Handle<Object> owner;
    std::function<void(Node*, Node*)> fn;
  };
  std::vector<Entry> listeners_;
};

}  // namespace eng
