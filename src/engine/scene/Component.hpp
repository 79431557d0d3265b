#pragma once
// Behaviour attached to a node. The engine calls the lifecycle in a fixed order:
// Awake (once, when the node is first active in the scene), OnEnable, Start (once, before the
// first Update), then every frame FixedUpdate/Update/LateUpdate while active and enabled,
// OnDisable, and OnDestroy (only if Awake ran).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Contact.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"

namespace eng {

class Node;
struct TypeInfo;
// A component declares its data fields and operations in `static void Bind(TypeBuilder<T>&)`,
// in its own .cpp (data/TypeRegistry.hpp).
template <typename T>
class TypeBuilder;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // A new T that the frame loop knows: it calls only the FixedUpdate, Update and LateUpdate
  // that T has of its own (most components have none of them). A component made any other
  // way gets every call.
  template <typename T, typename... Args>
  static std::unique_ptr<T> New(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component*>(c.get())->frameCalls_ = FrameCallsOf<T>();
    return c;
  }

  Node* node() const { return node_; }
  const TypeInfo* Type() const { return type_; }
  std::string_view TypeName() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  bool IsDestroying() const { return destroying_; }

  // Deferred to the end of the frame.
  void Destroy();

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Values from data that would fail later at run time (a shape the physics cannot take), found
  // once the whole template is built; each line becomes a load error naming file and node.
  virtual void CheckLoaded(std::vector<std::string>& /*problems*/) const {}

  // Contacts: solid collisions and zone overlaps, delivered after the physics step.
  virtual void OnCollisionEnter(const Collision2D&) {}
  virtual void OnCollisionExit(const Collision2D&) {}
  virtual void OnTriggerEnter(const Collision2D&) {}
  virtual void OnTriggerExit(const Collision2D&) {}

  // Delayed calls by name. They keep running while the node is inactive and end with the
  // component.
  void Invoke(const std::string& name, float seconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Routines end with the component and when its node is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);

 private:
  friend class Node;
  friend class Engine;
  friend class TypeRegistry;

  // The frame-loop calls, as bits of frameCalls_ and indexes of callIndex_.
  enum FrameCall { kFixedUpdateCall, kUpdateCall, kLateUpdateCall, kFrameCallKinds };
  static constexpr uint8_t kEveryFrameCall = (1u << kFrameCallKinds) - 1;
  template <typename T>
  static constexpr uint8_t FrameCallsOf() {
    // Naming an inherited member gives a pointer to the class that declares it.
    using Inherited = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : 1u << kFixedUpdateCall) |
           (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : 1u << kUpdateCall) |
           (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : 1u << kLateUpdateCall);
  }

  Node* node_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  int registryIndex_ = -1;  // slot in the engine's frame-loop list, -1 when not in it
  uint8_t frameCalls_ = kEveryFrameCall;
  int callIndex_[kFrameCallKinds] = {-1, -1, -1};  // slots in the engine's lists per call
};

}  // namespace eng
