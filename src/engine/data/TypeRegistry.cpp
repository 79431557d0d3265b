/*
 * Keeps one TypeInfo per registered component name and finds it again by name or C++ type.
 * Searches for fields and operations climb from a type through its bases, so a derived entry hides
 * a base entry of the same name. An operation found this way runs through Invoke, which checks the
 * argument's kind before the call. The pseudo-type "Node" is built in the constructor and held
 * apart from the maps, so it still resolves after Clear.
 */
#include "engine/data/TypeRegistry.hpp"

#include <algorithm>

#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace eng {

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

bool TypeInfo::IsA(std::string_view otherName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == otherName) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view key) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.key == key) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& o : t->ops)
      if (o.name == op) return &o;
  return nullptr;
}

// An exact match anywhere on the base chain beats a nearer entry that differs in taking an
// argument. With no exact match the nearest same-named operation is returned, so asking for
// "SetActive" without an argument still finds the Bool one, and Invoke then reports the mismatch
// instead of the name seeming unknown.
const OpInfo* TypeInfo::FindOp(std::string_view op, bool withArgument) const {
  const OpInfo* any = nullptr;
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& o : t->ops)
      if (o.name == op) {
        if ((o.arg != ArgKind::None) == withArgument) return &o;
        if (!any) any = &o;
      }
  return any;
}

ArgKind KindOf(const Arg& a) {
  // The cases follow the order of the alternatives in Arg, so reordering that variant means
  // changing them too.
  switch (a.index()) {
    case 1: return ArgKind::Bool;
    case 2: return ArgKind::Int;
    case 3: return ArgKind::Float;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Object;
    default: return ArgKind::None;
  }
}

bool OpInfo::Invoke(Object* target, const Arg& a) const {
  if (!target || !call) return false;
  // Kinds must match exactly: an int given to a Float operation is refused, not converted. The
  // Node operations unpack with std::get, which throws on the wrong alternative, so this check has
  // to precede the call.
  if (arg != ArgKind::None && KindOf(a) != arg) {
    Log::Error("operation '" + name + "' takes " + ArgKindName(arg) + ", called with " + ArgKindName(KindOf(a)));
    return false;
  }
  call(target, a);
  return true;
}

const std::string* EnumInfo::NameOf(int v) const {
  for (auto& [n, value] : values)
    if (value == v) return &n;
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view n, int& out) const {
  for (auto& [name, value] : values)
    if (name == n) {
      out = value;
      return true;
    }
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeRegistry::TypeRegistry() { RegisterNodeOps(); }

void TypeRegistry::RegisterNodeOps() {
  nodeTypeStorage_ = std::make_unique<TypeInfo>();
  nodeType_ = nodeTypeStorage_.get();
  nodeType_->name = "Node";
  nodeType_->isNode = true;
  auto node = [](Object* o) { return static_cast<Node*>(o); };
  nodeType_->ops.push_back({"SetActive", ArgKind::Bool, [node](Object* o, const Arg& a) { node(o)->SetActive(std::get<bool>(a)); }});
  nodeType_->ops.push_back({"Destroy", ArgKind::None, [node](Object* o, const Arg&) { node(o)->Destroy(); }});
  nodeType_->ops.push_back({"SetParent", ArgKind::Object, [node](Object* o, const Arg& a) {
                              node(o)->SetParent(std::get<Handle<Node>>(a).Get(), true);
                            }});
}

// The base must already be registered, so base types go in before derived ones. When this returns
// nullptr, nothing has been added.
TypeInfo* TypeRegistry::Add(std::string name, std::string_view baseName, std::type_index type) {
  if (name == "Node" || byName_.count(name)) {
    Log::Error("component type registered twice: " + name);
    return nullptr;
  }
  const TypeInfo* base = nullptr;
  if (!baseName.empty()) {
    base = Find(baseName);
    if (!base) {
      Log::Error("component type " + name + " names an unknown base type " + std::string(baseName));
      return nullptr;
    }
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->base = base;
  TypeInfo* raw = info.get();
  // The map owns each TypeInfo through a pointer, so raw and the base links of derived types stay
  // valid when the map rehashes.
  byName_[name] = std::move(info);
  byType_[type] = raw;
  return raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  if (name == "Node") return nodeType_;
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  // Hash map order is unspecified; sorting by name makes the result repeatable.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* t = Find(name);
  if (!t || !t->create) return nullptr;
  auto c = t->create();
  c->type_ = t;
  return c;
}

void TypeRegistry::Clear() {
  byName_.clear();
  byType_.clear();
  enums_.clear();
}

const EnumInfo* FindEnumInfo(std::type_index t) { return TypeRegistry::Get().FindEnum(t); }

}  // namespace eng
