#pragma once
// Behaviour attached to a node. The engine calls the lifecycle in a fixed order:
// Awake (once, when the node is first active in the scene), OnEnable, Start (once, before the
// first Update), then every frame FixedUpdate/Update/LateUpdate while active and enabled,
// OnDisable, and OnDestroy (only if Awake ran).
#include <functional>
#include <string>
#include <string_view>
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
  Node* node_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;  // OnDestroy ran
  int registryIndex_ = -1;  // slot in the engine's frame-loop list, -1 when not in it
};

}  // namespace eng
