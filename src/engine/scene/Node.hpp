#pragma once
// A scene object: name, active flag, layer, parent and children, a 2D transform (position
// with a z used only for drawing depth, rotation in degrees about z, scale whose negative x
// mirrors for facing) and its components. A node owns its children and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Object.hpp"

namespace eng {

struct TypeInfo;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Survives scene changes; only meaningful on a root node.
  bool IsPersistent() const { return persistent_; }
  void SetPersistent(bool on) { persistent_ = on; }

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  // In the running scene (its root is one of the engine's roots), so lifecycle calls happen.
  bool IsLive() const;

  // Hierarchy.
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  Node* CreateChild(std::string name);
  Node* AddChild(std::unique_ptr<Node> child);
  // Moves this node under another parent (nullptr: to the scene's roots). With
  // worldPositionStays the world placement is kept, otherwise the local one.
  void SetParent(Node* parent, bool worldPositionStays = true);
  std::unique_ptr<Node> DetachFromParent();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  Node* FindChild(std::string_view name) const;
  // "a/b/c" below this node; ".." steps up; "" is this node. A leading "/" starts at the
  // scene's roots.
  Node* Find(std::string_view path);
  std::string Path() const;
  Node* Root();
  bool IsAncestorOf(const Node* other) const;

  // Transform. Local values are relative to the parent; world values derived.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  // A root's world values are its local ones; the physics sync asks for them every step.
  Vec3 Position() const { return parent_ ? PositionUnderParent() : localPosition_; }
  void SetPosition(Vec3 world) {
    if (parent_) SetPositionUnderParent(world);
    else localPosition_ = world;
  }
  float Rotation() const { return parent_ ? RotationUnderParent() : localRotation_; }
  void SetRotation(float worldDegrees) {
    if (parent_) SetRotationUnderParent(worldDegrees);
    else localRotation_ = worldDegrees;
  }
  Vec2 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = Component::New<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  // By registered type name, base types included ("TBase" finds a TCollision).
  Component* GetComponentByType(std::string_view typeName) const;
  Component* GetComponentByType(const TypeInfo* type) const;

  // Deferred to the end of the frame; a node not in the scene is freed at once.
  void Destroy();
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Engine;
  friend class Component;
  // Recomputes the cached hierarchy activity below a change and runs the lifecycle calls.
  Vec3 PositionUnderParent() const;
  void SetPositionUnderParent(Vec3 world);
  float RotationUnderParent() const;
  void SetRotationUnderParent(float worldDegrees);
  void RefreshActive(bool parentActive, bool live);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  std::unique_ptr<Node> Unlink();
  Node* ChildByName(std::string_view name) const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  bool isEngineRoot_ = false;  // the engine's hidden scene or persistent root
};

}  // namespace eng
