#pragma once
// The scene's node pools in three groups (models, effects, UI), kept under the scene object
// named "PoolManager". Init makes the groups that are missing; Release destroys them all.
#include <memory>

#include "core/NodePoolCtrl.hpp"
#include "core/Singleton.hpp"

class PoolManager : public Singleton<PoolManager> {
 public:
  static void Bind(eng::TypeBuilder<PoolManager>& b);

  static constexpr int NodePoolSize = 10;

  void Init();
  void Release();

  eng::Node* RootNode() const { return m_root.Get(); }

  std::unique_ptr<NodePoolCtrl> ModelControler;
  std::unique_ptr<NodePoolCtrl> EffectControler;
  std::unique_ptr<NodePoolCtrl> UIControler;

 private:
  eng::Handle<eng::Node> m_root;
};
