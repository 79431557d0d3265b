#pragma once
// The one instance of a scene-level manager. Managers derive from Singleton<T> (itself a
// component) and are reached as T::Instance(): the stored instance if it still lives, else the
// first active one found in the scene, else a new node "Singleton of <qualified name>" carrying
// a fresh T. The slot is a handle, so a destroyed manager reads as none and the next read
// searches again. A second T in the scene is neither destroyed nor reported.
//
// Main thread only.
#include <string>
#include <typeinfo>

#include "engine/scene/Component.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Object.hpp"
#include "engine/services/Log.hpp"

// "VexoEvent::EventManager" for a type_info, as the compiler's ABI names it.
std::string QualifiedTypeName(const std::type_info& type);

template <typename T>
class Singleton : public eng::Component {
 public:
  static T* Instance() {
    if (T* t = mInstance.Get()) return t;
    eng::Engine* engine = eng::Engine::Instance();
    if (!engine) {
      eng::Log::ErrorS("Singleton of ", QualifiedTypeName(typeid(T)), ": no engine running");
      return nullptr;
    }
    T* found = FindIn(engine->PersistentRoot());
    if (!found) found = FindIn(engine->SceneRoot());
    if (!found) {
      eng::Node* node = engine->CreateRoot("Singleton of " + QualifiedTypeName(typeid(T)));
      found = node->AddComponent<T>();
    }
    mInstance = eng::Handle<T>(found);
    return found;
  }

  static void SetInstance(T* instance) { mInstance = eng::Handle<T>(instance); }

  // The stored instance without searching or creating; null when none is stored or it is gone.
  static T* StoredInstance() { return mInstance.Get(); }

 private:
  // Active nodes only, and enabled components only: a disabled manager does not answer.
  static T* FindIn(eng::Node* root) {
    if (!root) return nullptr;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      if (T* t = FindEnabled(root->Child(i))) return t;
    }
    return nullptr;
  }
  static T* FindEnabled(eng::Node* n) {
    if (!n->ActiveInHierarchy() || n->IsDestroying()) return nullptr;
    for (T* t : n->GetComponents<T>())
      if (t->IsEnabled()) return t;
    for (size_t i = 0; i < n->ChildCount(); ++i)
      if (T* t = FindEnabled(n->Child(i))) return t;
    return nullptr;
  }

  static inline eng::Handle<T> mInstance;
};
