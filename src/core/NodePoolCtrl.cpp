/*
 * Builds one group node and hands out pools by name, making a pool on the first request with the
 * group node as its parent. The map holds the owning pointer, so erasing an entry frees the pool.
 */
#include "core/NodePoolCtrl.hpp"

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

NodePoolCtrl::NodePoolCtrl(const std::string& name, eng::Node* parent) : m_name(name) {
  eng::Node* root = nullptr;
  if (parent) {
    root = parent->CreateChild(name);
  } else if (eng::Engine* engine = eng::Engine::Instance()) {
    root = engine->CreateRoot(name);
  } else {
    eng::Log::ErrorS("NodePoolCtrl ", name, ": no engine running, no group node");
    // m_root stays empty here, so GetPool still works but passes its pools a null parent.
    return;
  }
  root->SetLocalPosition({0, 0, 0});
  m_root = eng::Handle<eng::Node>(root);
}

NodePool* NodePoolCtrl::GetPool(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = m_poolDic.find(name);
  if (it != m_poolDic.end()) return it->second.get();
  auto pool = std::make_unique<NodePool>(name, this, m_root.Get());
  NodePool* raw = pool.get();
  m_poolDic.emplace(name, std::move(pool));
  return raw;
}

void NodePoolCtrl::ReleasePool(NodePool* pool) {
  if (pool) pool->Release();
}

void NodePoolCtrl::ReleasePool(const std::string& resource) {
  auto it = m_poolDic.find(resource);
  if (it == m_poolDic.end()) return;
  it->second->Release();
  m_poolDic.erase(it);
}

void NodePoolCtrl::ReleaseAll() {
  for (auto& [name, pool] : m_poolDic) pool->Release();
  m_poolDic.clear();
}

void NodePoolCtrl::Destroy() {
  ReleaseAll();
  // The pools go first because their roots hang under this node.
  if (eng::Node* root = m_root.Get()) root->Destroy();
  m_root.Reset();
}
