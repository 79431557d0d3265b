/*
 * Turns requests made on a component into lifecycle calls or into work queued with the engine.
 * Enabling a live, awake component calls OnEnable at once but leaves Start to the engine's queue;
 * destroying a live one sets a flag and queues it. Named calls and routines are forwarded to the
 * engine's scheduler with this component as their owner.
 */
#include "engine/scene/Component.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

namespace eng {

Component::~Component() {
  // A component freed without going through the engine's destroy (its detached tree was
  // dropped) must leave the frame loop too.
  if (registryIndex_ >= 0)
    if (Engine* e = Engine::Instance()) e->Unregister(this);
}

std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->name) : std::string_view("?"); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && node_ && node_->ActiveInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!node_ || !awoken_ || destroying_ || !node_->ActiveInHierarchy() || !node_->IsLive()) return;
  if (on && !enableCalled_) {
    // Set before the callback, so an OnEnable that disables its own component still gets the
    // matching OnDisable. The Start queued below is then skipped by RunStarts, and enabling again
    // queues a new one.
    enableCalled_ = true;
    OnEnable();
    if (!started_)
      if (Engine* e = Engine::Instance()) e->QueueStart(this);
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (destroying_) return;
  if (node_ && node_->IsLive()) {
    destroying_ = true;
    if (Engine* e = Engine::Instance()) e->QueueDestroy(this);
    return;
  }
  // A component outside the live scene is freed on the spot, so the caller must not touch it after
  // Destroy returns.
  if (node_) {
    auto& list = node_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        list.erase(it);  // frees this
        return;
      }
  }
}

// Null when no engine runs: the callers then do nothing, IsInvoking says false and StartRoutine
// returns an empty handle.
static Scheduler* Timers(const Component* c) {
  Engine* e = Engine::Instance();
  if (!e) Log::Error("timer used with no engine running, on " + std::string(c->TypeName()));
  return e ? &e->Timers() : nullptr;
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
  if (auto* s = Timers(this)) s->Invoke(this, name, seconds, std::move(call));
}
void Component::CancelInvoke(const std::string& name) {
  if (auto* s = Timers(this)) s->CancelInvoke(this, name);
}
void Component::CancelInvoke() {
  if (auto* s = Timers(this)) s->CancelAllInvokes(this);
}
bool Component::IsInvoking(const std::string& name) const {
  auto* s = Timers(this);
  return s && s->IsInvoking(this, name);
}
RoutineHandle Component::StartRoutine(Routine routine) {
  auto* s = Timers(this);
  return s ? s->Start(this, std::move(routine)) : RoutineHandle{};
}
void Component::StopRoutine(RoutineHandle handle) {
  if (auto* s = Timers(this)) s->Stop(handle);
}

}  // namespace eng
