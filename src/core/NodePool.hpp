#pragma once
// Idle copies of one kind of scene object, held inactive under the pool's root node. The pool
// never creates objects: Get returns none on a miss and the caller makes one. Recycle keeps at
// most Size() + 1 idle objects and destroys the rest.
//
// Main thread only.
#include <deque>
#include <string>

#include "engine/scene/Node.hpp"
#include "engine/scene/Object.hpp"

class NodePoolCtrl;

class NodePool {
 public:
  static constexpr int DefaultSize = 10;

  NodePool(const std::string& name, NodePoolCtrl* ctrl, eng::Node* parent);

  const std::string& Name() const { return m_name; }
  int Size() const { return m_size; }
  void SetSize(int size) { m_size = size; }
  NodePoolCtrl* Ctrl() const { return m_poolCtrl; }

  // Made on first read under the root parent (or as a scene root when there is none), at local
  // position (0, 0, 0), named after the pool.
  eng::Node* Root();
  void SetRoot(eng::Node* root) { m_root = eng::Handle<eng::Node>(root); }

  // The oldest idle object, activated; it stays under the pool's root until the caller moves it.
  eng::Node* Get();
  // Deactivates the object and keeps it under the root with its local placement.
  void Recycle(eng::Node* obj);
  // Destroys every idle object and the root.
  void Release();

  size_t IdleCount() const { return m_nodeList.size(); }

 private:
  std::string m_name;
  int m_size = DefaultSize;
  NodePoolCtrl* m_poolCtrl = nullptr;  // the controller that owns this pool
  eng::Handle<eng::Node> m_root;
  eng::Handle<eng::Node> m_rootParent;
  std::deque<eng::Handle<eng::Node>> m_nodeList;  // oldest first
};
