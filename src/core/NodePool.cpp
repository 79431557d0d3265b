/*
 * Keeps idle nodes for reuse instead of destroying them. Recycle deactivates a node, parks it
 * below the pool's root node and queues it; Get hands out the one that has waited longest and
 * activates it. The queue holds handles, so nodes destroyed elsewhere are noticed.
 */
#include "core/NodePool.hpp"

#include <algorithm>

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

NodePool::NodePool(const std::string& name, NodePoolCtrl* ctrl, eng::Node* parent) {
  if (name.empty()) return;
  m_name = name;
  m_poolCtrl = ctrl;
  m_rootParent = eng::Handle<eng::Node>(parent);
}

// The root is created on first need, and again if the old one was destroyed or is being destroyed.
eng::Node* NodePool::Root() {
  if (eng::Node* root = m_root.Get(); root && !root->IsDestroying()) return root;
  eng::Node* root = nullptr;
  if (eng::Node* parent = m_rootParent.Get(); parent && !parent->IsDestroying()) {
    root = parent->CreateChild(m_name);
  } else if (eng::Engine* engine = eng::Engine::Instance()) {
    root = engine->CreateRoot(m_name);
  } else {
    eng::Log::ErrorS("NodePool ", m_name, ": no engine running, no root node");
    return nullptr;
  }
  root->SetLocalPosition({0, 0, 0});
  m_root = eng::Handle<eng::Node>(root);
  return root;
}

eng::Node* NodePool::Get() {
  // Idle objects destroyed by someone else are passed over, so a miss means the pool is empty.
  while (!m_nodeList.empty()) {
    eng::Node* obj = m_nodeList.front().Get();
    m_nodeList.pop_front();
    if (!obj || obj->IsDestroying()) continue;
    // Only the active state changes; the node still hangs below the pool's root.
    obj->SetActive(true);
    return obj;
  }
  return nullptr;
}

void NodePool::Recycle(eng::Node* obj) {
  if (!obj || obj->IsDestroying()) return;
  eng::Handle<eng::Node> handle(obj);
  // Held twice, one object would be handed out to two callers.
  if (std::find(m_nodeList.begin(), m_nodeList.end(), handle) != m_nodeList.end()) return;
  if (static_cast<int>(m_nodeList.size()) > m_size) {
    obj->Destroy();
    return;
  }
  eng::Node* root = Root();
  if (!root) return;
  // Parenting a node below its own descendant would close a loop in the tree.
  if (obj == root || obj->IsAncestorOf(root)) {
    eng::Log::ErrorS("NodePool ", m_name, ": cannot hold ", obj->Name(), ", the pool's root lies inside it");
    return;
  }
  obj->SetActive(false);
  obj->SetParent(root, false);
  m_nodeList.push_back(handle);
}

void NodePool::Release() {
  for (const eng::Handle<eng::Node>& h : m_nodeList)
    if (eng::Node* obj = h.Get()) obj->Destroy();
  m_nodeList.clear();
  if (eng::Node* root = m_root.Get()) root->Destroy();
  // With the handle cleared, a later Recycle builds a new root.
  m_root.Reset();
}
