#pragma once
// A named group of node pools under one group node. The controller owns its pools; a pool
// unregistered by ReleasePool(name), ReleaseAll or Destroy is freed, so callers must not keep
// it across those calls.
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "core/NodePool.hpp"

class NodePoolCtrl {
 public:
  // Makes the group node under `parent` (a scene root when there is none), at (0, 0, 0).
  NodePoolCtrl(const std::string& name, eng::Node* parent);

  const std::string& Name() const { return m_name; }
  eng::Node* Root() const { return m_root.Get(); }

  // The pool of that name, made on first request; none for an empty name.
  NodePool* GetPool(const std::string& name);
  // Destroys the pool's idle objects and root; the pool stays registered.
  void ReleasePool(NodePool* pool);
  // Releases and unregisters the pool of that name, if there is one.
  void ReleasePool(const std::string& resource);
  void ReleaseAll();
  // ReleaseAll, then destroys the group node.
  void Destroy();

  size_t PoolCount() const { return m_poolDic.size(); }

 private:
  std::string m_name;
  eng::Handle<eng::Node> m_root;
  std::map<std::string, std::unique_ptr<NodePool>> m_poolDic;
};
