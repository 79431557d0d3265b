/*
 * Keeps the table of component types by name and by C++ type, and holds the readers that turn JSON
 * values into floats, ints, colours and layer masks. Types form chains through their base
 * pointers, and field, operation and IsA lookups walk such a chain from the most derived type
 * upwards. Add hands back a record for the caller to fill in, and Create later uses the record's
 * factory and stamps the result with its type. Readers report bad values by throwing FieldError,
 * which the template loader catches and records.
 */
#include "engine/data/TypeRegistry.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/scene/Engine.hpp"
#include "engine/scene/Layers.hpp"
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

// The nearest type wins, so a derived field hides a base field with the same key. The result
// points into the type's own list and is only good while that list is unchanged.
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

// An operation whose use of an argument matches wins even if it sits further up the chain: if the
// derived type has Set without an argument and the base has Set with a bool, asking with an
// argument gives the base one. Without a match the nearest operation of that name is returned, so
// the caller still has to check its argument kind.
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

// Depends on the order of the alternatives in Arg; reordering them without changing these cases
// would mislabel values.
ArgKind KindOf(const Arg& a) {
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
  // Kinds must match exactly, with no int to float conversion, because the node operations below
  // unpack with std::get, which throws on another alternative. An operation without an argument
  // accepts any value.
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
  // Kept outside byName_, so Clear leaves it in place and All does not list it; Find checks for
  // the name "Node" itself.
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

TypeInfo* TypeRegistry::Add(std::string name, std::string_view baseName, std::type_index type) {
  if (name == "Node" || byName_.count(name)) {
    Log::Error("component type registered twice: " + name);
    return nullptr;
  }
  const TypeInfo* base = nullptr;
  if (!baseName.empty()) {
    // A base must be registered before the types that name it.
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
  // byName_ owns the record and byType_ only borrows it; the record sits on the heap, so raw stays
  // valid as the map grows.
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
  // Frees the records, so pointers from Find, and the type_ of components created earlier, must
  // not be used afterwards.
  byName_.clear();
  byType_.clear();
  enums_.clear();
}

const EnumInfo* FindEnumInfo(std::type_index t) { return TypeRegistry::Get().FindEnum(t); }

// ---- value readers -------------------------------------------------------------------

std::string JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an int";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

std::string FormatFloat(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

namespace {

// Writes at most `budget` characters of `j`, recursing only while there is budget left, so a
// value nested a million deep costs a few frames of stack.
void Brief(const nlohmann::json& j, std::string& out, size_t budget) {
  if (out.size() >= budget) return;
  if (j.is_array() || j.is_object()) {
    const bool array = j.is_array();
    out += array ? '[' : '{';
    bool first = true;
    // Stops adding elements once the budget is used up; the closing bracket may still overshoot,
    // and BriefJson cuts the excess.
    for (auto it = j.begin(); it != j.end() && out.size() < budget; ++it) {
      if (!first) out += ", ";
      first = false;
      if (!array) out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
      Brief(it.value(), out, budget);
    }
    out += array ? ']' : '}';
    return;
  }
  const size_t room = budget + 1 - out.size();  // one past the budget, so the cut shows
  // A long string is shortened before dump so that it is not escaped in full. The cut can split a
  // UTF-8 character, which the replace handler tolerates where the default one would throw.
  const nlohmann::json shown = j.is_string() ? nlohmann::json(j.get_ref<const std::string&>().substr(0, room)) : j;
  out += shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, room);
}

}  // namespace

std::string BriefJson(const nlohmann::json& j, size_t maxChars) {
  std::string out;
  Brief(j, out, maxChars);
  if (out.size() > maxChars) {
    out.resize(maxChars);
    out += "...";
  }
  return out;
}

float ReadFloat(const nlohmann::json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + JsonTypeName(j));
  const double v = j.get<double>();
  // Checked as a double before narrowing, because a cast from a value outside float's range is
  // undefined: 1e39 is a valid double but exceeds the largest float, about 3.403e+38.
  if (!std::isfinite(v) || std::abs(v) > FLT_MAX)
    throw FieldError("number " + BriefJson(j) + " is out of range (at most " + FormatFloat(FLT_MAX) + ")");
  return static_cast<float>(v);
}

int ReadInt(const nlohmann::json& j) {
  if (!j.is_number_integer()) throw FieldError("expected an int, got " + JsonTypeName(j));
  // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would become -1
  // and pass the signed test.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                           : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!fits) throw FieldError("int " + BriefJson(j) + " is out of range");
  return static_cast<int>(j.get<int64_t>());
}

static bool ParseHexColor(const std::string& s, Color& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Seven characters give three passes and nine give four, so alpha stays 255 when left out.
  // "#FF8000" becomes 255, 128, 0, 255, and then about 1, 0.502, 0, 1.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned byte = 0;
    if (std::sscanf(s.c_str() + 1 + i * 2, "%2x", &byte) != 1) return false;
    v[i] = byte;
  }
  c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
  return true;
}

void ValueIO<Color>::Read(const nlohmann::json& j, Color& v, LoadContext&, const std::string&) {
  if (j.is_string()) {
    if (!ParseHexColor(j.get<std::string>(), v)) throw FieldError("bad colour '" + j.get<std::string>() + "'");
    return;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) throw FieldError("expected [r, g, b(, a)] or \"#RRGGBB\"");
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw FieldError("expected colour numbers, got " + BriefJson(j));
    c[i] = ReadFloat(j[i]);
  }
  // Assigned only after all entries were read, so a bad entry leaves v unchanged. Numbers are not
  // clamped to 0..1 here.
  v = {c[0], c[1], c[2], c[3]};
}

std::string ValueIO<Color>::Show(const Color& v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", v.R8(), v.G8(), v.B8(), v.A8());
  return buf;
}

void ValueIO<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, LoadContext&, const std::string&) {
  if (j.is_number_integer()) {
    // Negative masks are the usual way to write "every layer" (-1).
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= UINT32_MAX
                                             : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= int64_t{UINT32_MAX};
    if (!fits) throw FieldError("layer mask " + BriefJson(j) + " is out of range");
    // Conversion to uint32_t is modulo 2^32, so -1 and 4294967295 both set all 32 bits.
    v.bits = static_cast<uint32_t>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) throw FieldError("expected a layer mask (int or list of layer names)");
  // An empty list gives a mask with no layers. [0, 3] gives 1 | 8 = 9, and a repeated layer
  // changes nothing.
  v.bits = 0;
  for (auto& e : j) {
    int layer = -1;
    if (e.is_string())
      layer = Layers::FromName(e.get<std::string>());
    else if (e.is_number_integer() && e.get<int64_t>() >= 0 && e.get<int64_t>() <= 31)
      layer = static_cast<int>(e.get<int64_t>());
    if (layer < 0 || layer > 31) throw FieldError("unknown layer " + BriefJson(e));
    v.bits |= 1u << layer;
  }
}

}  // namespace eng
