/*
 * Finds the scene object that holds the pools, hangs three pool groups under it, and tears them
 * down again. Init fills only empty group pointers, so it can run again while the groups exist or
 * after Release.
 */
#include "core/PoolManager.hpp"

#include <string_view>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace {

// The first active node of that name, depth first, persistent roots before the scene's.
eng::Node* FindActiveNamed(eng::Node* n, std::string_view name) {
  // An inactive or dying node ends the search of its whole branch.
  if (!n || !n->ActiveInHierarchy() || n->IsDestroying()) return nullptr;
  if (n->Name() == name) return n;
  for (size_t i = 0; i < n->ChildCount(); ++i)
    if (eng::Node* found = FindActiveNamed(n->Child(i), name)) return found;
  return nullptr;
}

eng::Node* FindSceneObject(std::string_view name) {
  eng::Engine* engine = eng::Engine::Instance();
  if (!engine) return nullptr;
  for (eng::Node* top : {engine->PersistentRoot(), engine->SceneRoot()}) {
    // The top nodes themselves are not compared, only the nodes below them.
    for (size_t i = 0; top && i < top->ChildCount(); ++i)
      if (eng::Node* found = FindActiveNamed(top->Child(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

void PoolManager::Init() {
  eng::Node* root = FindSceneObject("PoolManager");
  if (!root) {
    eng::Log::Error("PoolManager: the pool scene object \"PoolManager\" was not found");
    return;
  }
  m_root = eng::Handle<eng::Node>(root);
  if (!ModelControler) ModelControler = std::make_unique<NodePoolCtrl>("Model", root);
  if (!EffectControler) EffectControler = std::make_unique<NodePoolCtrl>("Effect", root);
  if (!UIControler) UIControler = std::make_unique<NodePoolCtrl>("UI", root);
}

void PoolManager::Release() {
  for (auto* group : {&ModelControler, &EffectControler, &UIControler}) {
    if (!*group) continue;
    (*group)->Destroy();
    group->reset();
  }
}

void PoolManager::Bind(eng::TypeBuilder<PoolManager>& b) {
  b.Op("Init", &PoolManager::Init).Op("Release", &PoolManager::Release);
}
