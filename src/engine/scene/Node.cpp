/*
 * Builds and rearranges the scene tree, drives component lifecycle calls and converts between
 * local and world transforms. SetActive, AddChild and SetParent go through RefreshActive, which
 * walks down the subtree updating the cached activity and, in a live tree, wakes, enables or
 * disables components. World values are not cached: they are worked out by recursing up the
 * parents. Destroying a live node is queued with the engine, while a detached child is freed at
 * once.
 */
#include "engine/scene/Node.hpp"

#include <algorithm>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, then components, each in reverse order of creation.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

bool Node::IsLive() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->isEngineRoot_;
}

void Node::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true, IsLive());
}

// Each flag is set before its callback runs, so a callback that leads back here does not get
// called a second time.
void Node::ActivateComponent(Component* c) {
  if (c->destroying_ || !activeInHierarchy_) return;
  Engine* engine = Engine::Instance();
  if (!c->awoken_) {
    c->awoken_ = true;
    if (engine) engine->Register(c);
    c->Awake();
  }
  // Tested again because Awake may have deactivated the node, disabled the component or destroyed
  // it.
  if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_ && !c->destroying_) {
    c->enableCalled_ = true;
    c->OnEnable();
    if (!c->started_ && engine) engine->QueueStart(c);
  }
}

void Node::DeactivateComponent(Component* c) {
  // Pairs each OnDisable with an earlier OnEnable; a component that was never enabled gets
  // neither.
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  // Routines end when their node goes inactive; delayed calls do not.
  if (Engine* engine = Engine::Instance(); engine && c->awoken_) engine->Timers().StopAll(c);
}

void Node::RefreshActive(bool parentActive, bool live) {
  bool now = activeSelf_ && parentActive;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  // An unchanged active node may still be new to the scene (a tree built detached caches its
  // children as active); the activation calls skip components already awake and enabled.
  if (live && (changed || now)) {
    // Indexed loops: a lifecycle call may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      if (now)
        ActivateComponent(components_[i].get());
      else
        DeactivateComponent(components_[i].get());
    }
  }
  // Passes the member, not the local `now`, because a lifecycle call above may have changed the
  // activity meanwhile.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_, live);
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  // A node built detached caches activity as if it were a root; it is off until live.
  raw->activeInHierarchy_ = false;
  children_.push_back(std::move(child));
  raw->RefreshActive(activeInHierarchy_, IsLive());
  return raw;
}

std::unique_ptr<Node> Node::Unlink() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
  // Ownership moves out before the erase, which would otherwise destroy this node. The caller must
  // hold the result for as long as it uses the node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  // Read before Unlink: afterwards the walk up from this node no longer reaches the engine's root.
  bool live = IsLive();
  auto self = Unlink();
  // Out of the scene now: run the disable calls while the flags still say active.
  if (live && activeInHierarchy_) {
    // Liveness is passed as true although the node is already unlinked, so that OnDisable still
    // runs. The node's own setting is put back afterwards, so attaching it again restores the
    // activity it had.
    bool keep = activeSelf_;
    activeSelf_ = false;
    RefreshActive(false, true);
    activeSelf_ = keep;
  }
  activeInHierarchy_ = false;
  return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (isEngineRoot_) return;
  if (!parent_) {
    Log::Error("SetParent on a node outside any tree: " + name_);
    return;
  }
  if (!parent) {
    Engine* engine = Engine::Instance();
    if (!engine) return;
    parent = engine->SceneRoot();
  }
  // A move under itself or a descendant would close a loop of parents, and walks such as IsLive
  // would never end.
  if (parent == parent_ || parent == this || IsAncestorOf(parent)) return;
  // World values are taken while the old parent is still linked, since they are derived through
  // it.
  Vec3 worldPos = Position();
  float worldRot = Rotation();
  Vec2 worldScale = LossyScale();
  bool wasLive = IsLive();
  bool wasActive = activeInHierarchy_;
  auto self = Unlink();
  parent->children_.push_back(std::move(self));
  parent_ = parent;
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec2 ps = parent_->LossyScale();
    // World scale 2 under a parent of scale 4 becomes local 0.5. A parent axis of zero scale has
    // no inverse, so the local scale there becomes 0.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale_.z};
  }
  bool live = IsLive();
  // Leaving the live scene needs its own disabling pass, because the refresh below gets live as
  // false and then only updates flags.
  if (wasLive && !live && wasActive) {
    activeInHierarchy_ = true;
    bool keep = activeSelf_;
    activeSelf_ = false;
    RefreshActive(false, true);
    activeSelf_ = keep;
  }
  RefreshActive(parent_->activeInHierarchy_, live);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = SiblingIndex();
  int last = static_cast<int>(s.size()) - 1;
  // Anything out of range means the last place, which SetAsLastSibling uses by passing -1. The
  // index is the final one, after removal: moving A to 2 in A B C D gives B C A D.
  int to = index < 0 || index > last ? last : index;
  if (from == to) return;
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(self));
}

Node* Node::ChildByName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name && !c->destroying_) return c.get();
  return nullptr;
}

Node* Node::FindChild(std::string_view name) const { return ChildByName(name); }

Node* Node::Find(std::string_view path) {
  if (!path.empty() && path[0] == '/') {
    Engine* engine = Engine::Instance();
    return engine ? engine->Find(path) : nullptr;
  }
  Node* cur = this;
  size_t pos = 0;
  // Allowing pos to equal the size lets an empty path or a trailing slash yield an empty segment,
  // which is skipped: "a/" finds the same node as "a".
  while (cur && pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string_view seg = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
    // Stepping up from a top-level node gives null, so the engine's hidden root is never handed
    // out.
    if (seg == "..")
      cur = cur->parent_ && !cur->parent_->isEngineRoot_ ? cur->parent_ : nullptr;
    else if (!seg.empty() && seg != ".")
      cur = cur->ChildByName(seg);
    if (slash == std::string_view::npos) break;
    pos = slash + 1;
  }
  return cur;
}

std::string Node::Path() const {
  std::string out;
  for (const Node* n = this; n && !n->isEngineRoot_; n = n->parent_) out = "/" + n->name_ + out;
  return out;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_ && !n->parent_->isEngineRoot_) n = n->parent_;
  return n;
}

bool Node::IsAncestorOf(const Node* other) const {
  for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

// ---- transform -----------------------------------------------------------------------


Vec2 Node::TransformPoint(Vec2 local) const {
  // Scale, then rotate, then move, then let the parent do the same. With scale 2, rotation 90 and
  // position (5, 0), local (1, 0) lands at about (5, 2).
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 p = localPosition_.xy() + Rotate(scaled, localRotation_);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
  // Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale maps to 0
  // instead of dividing by zero.
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_.xy(), -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec3 Node::PositionUnderParent() const {
  Vec2 p = parent_->TransformPoint(localPosition_.xy());
  // Depth simply adds up along the parents; scale and rotation leave it alone.
  return {p.x, p.y, parent_->Position().z + localPosition_.z};
}

void Node::SetPositionUnderParent(Vec3 world) {
  Vec2 p = parent_->InverseTransformPoint(world.xy());
  localPosition_ = {p.x, p.y, world.z - parent_->Position().z};
}

float Node::RotationUnderParent() const {
  Vec2 ps = parent_->LossyScale();
  // One negative axis, but not two, reverses the sense of turning: a local 30 under a mirrored
  // parent at 0 reads as -30.
  bool mirrored = ps.x * ps.y < 0;
  return parent_->Rotation() + (mirrored ? -localRotation_ : localRotation_);
}

void Node::SetRotationUnderParent(float worldDegrees) {
  Vec2 ps = parent_->LossyScale();
  float rel = worldDegrees - parent_->Rotation();
  localRotation_ = ps.x * ps.y < 0 ? -rel : rel;
}

Vec2 Node::LossyScale() const {
  Vec2 s{localScale_.x, localScale_.y};
  if (!parent_) return s;
  Vec2 ps = parent_->LossyScale();
  return {ps.x * s.x, ps.y * s.y};
}

// ---- components ----------------------------------------------------------------------

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
  if (!c) return nullptr;
  Component* raw = c.get();
  raw->node_ = this;
  // Looks up the most derived type; the type searches below skip components whose type stays null.
  if (!raw->type_) raw->type_ = TypeRegistry::Get().Find(std::type_index(typeid(*raw)));
  components_.push_back(std::move(c));
  // On an inactive or detached node, Awake waits until RefreshActive reaches the component.
  if (activeInHierarchy_ && IsLive()) ActivateComponent(raw);
  return raw;
}

Component* Node::GetComponentByType(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->type_ && !c->destroying_ && c->type_->IsA(typeName)) return c.get();
  return nullptr;
}

Component* Node::GetComponentByType(const TypeInfo* type) const {
  for (auto& c : components_)
    if (c->type_ && !c->destroying_ && c->type_->IsA(type)) return c.get();
  return nullptr;
}

void Node::Destroy() {
  if (destroying_ || isEngineRoot_) return;
  if (IsLive()) {
    // Blocks a second queueing and hides the node from name lookups until it is freed.
    destroying_ = true;
    if (Engine* engine = Engine::Instance()) engine->QueueDestroy(this);
    return;
  }
  if (parent_) {
    auto self = Unlink();  // freed here
    return;
  }
  Log::Error("Destroy on a detached root node is left to its owner: " + name_);
}

}  // namespace eng
