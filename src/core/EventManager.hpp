#pragma once
// The string-keyed event bus: screens and managers announce happenings ("language_change")
// without knowing each other. Handlers are called at once, in registration order, on the
// calling thread; nothing is queued.
//
// A push calls the handlers that were registered when it began. Registering or unregistering
// during a push (a handler removing itself, or another) changes the list for the next push
// only; a handler whose target component is destroyed meanwhile is skipped. A handler that
// throws stops the rest of that push; the error is logged and does not leave PushEvent.
//
// Main thread only.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/Singleton.hpp"
#include "engine/scene/Object.hpp"

namespace VexoEvent {

struct MEventArgs {
  std::vector<std::any> args;
};

struct Event {
  std::string type;
  eng::Object* obj = nullptr;  // the sender given to PushEvent, may be null
  MEventArgs eventArgs;
};

// A callable that compares equal to another made from the same target and method, so that
// components register in OnEnable and unregister in OnDisable with a fresh but equal handler.
class EventHandler {
 public:
  using Fn = void (*)(eng::Object* sender, const Event& e);

  EventHandler() = default;
  // A free function; equal handlers name the same function.
  EventHandler(Fn fn) : call_([fn](eng::Object* s, const Event& e) { fn(s, e); }) {
    static_assert(sizeof(fn) <= sizeof(method_));
    std::memcpy(method_.data(), &fn, sizeof(fn));
  }

  // A method of an object. When C is an engine object, the handler holds a handle: once the
  // target is destroyed the handler is skipped instead of touching freed memory.
  template <typename C>
  static EventHandler Of(C* target, void (C::*method)(eng::Object*, const Event&)) {
    EventHandler h;
    h.target_ = target;
    static_assert(sizeof(method) <= sizeof(h.method_));
    std::memcpy(h.method_.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<eng::Object, C>) {
      eng::Handle<eng::Object> alive(target);
      h.alive_ = alive;
      h.checked_ = true;
      h.call_ = [alive, method](eng::Object* s, const Event& e) {
        if (auto* t = static_cast<C*>(alive.Get())) (t->*method)(s, e);
      };
    } else {
      h.call_ = [target, method](eng::Object* s, const Event& e) { (target->*method)(s, e); };
    }
    return h;
  }

  bool operator==(const EventHandler& o) const { return target_ == o.target_ && method_ == o.method_; }
  // False once an object target is gone.
  bool IsLive() const { return call_ && (!checked_ || alive_.IsAlive()); }
  void operator()(eng::Object* sender, const Event& e) const {
    if (IsLive()) call_(sender, e);
  }

 private:
  std::function<void(eng::Object*, const Event&)> call_;
  const void* target_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  eng::Handle<eng::Object> alive_;
  bool checked_ = false;
};

class EventManager : public Singleton<EventManager> {
 public:
  bool Init() { return true; }
  // The same handler registered twice is called twice.
  void Register(const std::string& type, const EventHandler& handler);
  // Removes the last equal handler; the type's entry stays, possibly empty.
  void UnRegister(const std::string& type, const EventHandler& handler);
  void PushEvent(const std::string& type, eng::Object* obj = nullptr, std::vector<std::any> args = {});
  void Release() { m_dicHandlerDic.clear(); }

  // Handlers currently registered for `type`, dead targets included until the next push.
  size_t HandlerCount(const std::string& type) const;

  std::unordered_map<std::string, std::vector<EventHandler>> m_dicHandlerDic;
};

}  // namespace VexoEvent
