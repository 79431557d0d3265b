/*
 * The part of the typed look-ups that needs no template. FindInScene passes its dynamic_cast test
 * as `match`, and the walk here tries it on live components until one passes.
 */
#include "game/SceneLookup.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace scene_lookup {

namespace {
eng::Component* FindIn(eng::Node* n, bool (*match)(const eng::Component*)) {
  if (!n || !n->ActiveInHierarchy() || n->IsDestroying()) return nullptr;
  // Goes through the node's whole component list, so a disabled or dying match does not hide a
  // later usable one on the same node.
  for (const auto& c : n->Components())
    if (c->IsEnabled() && !c->IsDestroying() && match(c.get())) return c.get();
  for (size_t i = 0; i < n->ChildCount(); ++i)
    if (eng::Component* c = FindIn(n->Child(i), match)) return c;
  return nullptr;
}
}  // namespace

eng::Component* FindFirst(bool (*match)(const eng::Component*)) {
  eng::Engine* engine = eng::Engine::Instance();
  if (!engine) return nullptr;
  // Persistent objects come before scene objects when both would match.
  if (eng::Component* c = FindIn(engine->PersistentRoot(), match)) return c;
  return FindIn(engine->SceneRoot(), match);
}

void ReportMissing(const eng::Handle<eng::Node>& node, std::string_view who, std::string_view typeName) {
  if (!node)
    eng::Log::ErrorS(who, " is not set");
  else
    eng::Log::ErrorS(who, ": ", node->Path(), " has no ", typeName);
}

}  // namespace scene_lookup
