/*
 * Reaches components by their registered type name, so callers need not include the classes. A
 * component comes either from a given node through SceneComponent or from a walk of the running
 * scene through FindSceneComponent; CallOp and SetBoolField then act on it through its type's
 * registered operations and fields. FindSceneComponent returns null without a log line, and the
 * two calls accept that null and report it under `who`.
 */
#include "game/SceneCall.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

eng::Component* SceneComponent(const eng::Handle<eng::Node>& node, std::string_view typeName,
                               std::string_view who) {
  if (!node) {
    eng::Log::ErrorS(who, " is not set");
    return nullptr;
  }
  eng::Component* c = node->GetComponentByType(typeName);
  if (!c) eng::Log::ErrorS(who, ": ", node->Path(), " has no ", typeName);
  return c;
}

namespace {
// Depth first, a node before its children and children in order. An inactive or dying node ends
// its whole branch, so nothing below it is found.
eng::Component* FindIn(eng::Node* n, std::string_view typeName) {
  if (!n || !n->ActiveInHierarchy() || n->IsDestroying()) return nullptr;
  if (eng::Component* c = n->GetComponentByType(typeName); c && c->IsEnabled()) return c;
  for (size_t i = 0; i < n->ChildCount(); ++i)
    if (eng::Component* c = FindIn(n->Child(i), typeName)) return c;
  return nullptr;
}
}  // namespace

eng::Component* FindSceneComponent(std::string_view typeName) {
  eng::Engine* engine = eng::Engine::Instance();
  if (!engine) return nullptr;
  // The persistent root is searched first, so a match there wins over one in the loaded scene.
  if (eng::Component* c = FindIn(engine->PersistentRoot(), typeName)) return c;
  return FindIn(engine->SceneRoot(), typeName);
}

bool CallOp(eng::Component* target, std::string_view op, const eng::Arg& arg, std::string_view who) {
  if (!target) {
    eng::Log::ErrorS(who, " missing: ", op, " skipped");
    return false;
  }
  const eng::OpInfo* info = target->Type() ? target->Type()->FindOp(op) : nullptr;
  if (!info) {
    eng::Log::ErrorS(who, ": ", target->TypeName(), " has no operation ", op);
    return false;
  }
  info->Invoke(target, arg);
  return true;
}

bool SetBoolField(eng::Component* target, std::string_view field, bool value, std::string_view who) {
  if (!target) {
    eng::Log::ErrorS(who, " missing: ", field, " not set");
    return false;
  }
  const eng::FieldInfo* info = target->Type() ? target->Type()->FindField(field) : nullptr;
  if (!info || info->readOnly || !info->read) {
    eng::Log::ErrorS(who, ": ", target->TypeName(), " has no field ", field);
    return false;
  }
  eng::LoadContext ctx;
  ctx.file = std::string(who);
  // The bool goes in as JSON because the field's own reader does the write; if that reader throws,
  // the caller gets a log line and false instead of an exception.
  try {
    info->read(target, nlohmann::json(value), ctx, std::string(field));
  } catch (const std::exception& e) {
    eng::Log::ErrorS(who, ": ", target->TypeName(), ".", field, ": ", e.what());
    return false;
  }
  return true;
}
