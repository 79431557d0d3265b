// The field readers of every plain value kind, compiled once for all the component bindings.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Layers.hpp"

namespace eng {

std::string JsonTypeName(const nlohmann::json& j) {
  // Both integer forms read as "an int" and floats as "a number", so ReadInt given 2.5 reports
  // "expected an int, got a number".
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
  // Four significant digits, with an exponent for large values: 123456 becomes "1.235e+05".
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

namespace {

// Writes at most `budget` characters of `j`, recursing only while there is budget left, so a
// value nested a million deep costs a few frames of stack.
void Brief(const nlohmann::json& j, std::string& out, size_t budget) {
  // The whole recursion appends to the same string, so its size is the running total. Returning
  // here also keeps the subtraction for room below from wrapping.
  if (out.size() >= budget) return;
  if (j.is_array() || j.is_object()) {
    const bool array = j.is_array();
    out += array ? '[' : '{';
    bool first = true;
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
  // A string is cut before dump so a huge one is not escaped in full. The cut can split a UTF-8
  // sequence, which the replace handler turns into a replacement character where the default would
  // throw.
  const nlohmann::json shown = j.is_string() ? nlohmann::json(j.get_ref<const std::string&>().substr(0, room)) : j;
  out += shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, room);
}

}  // namespace

std::string BriefJson(const nlohmann::json& j, size_t maxChars) {
  std::string out;
  Brief(j, out, maxChars);
  // Running past maxChars is the sign that something was cut. For the string abcdefgh and a limit
  // of 5, room is 6, so Brief yields the opening quote and abcde; this trims that to the quote and
  // abcd, then adds the dots.
  if (out.size() > maxChars) {
    out.resize(maxChars);
    out += "...";
  }
  return out;
}

float ReadFloat(const nlohmann::json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + JsonTypeName(j));
  const double v = j.get<double>();
  // Checked as a double, before narrowing: 1e39 is finite here but has no finite float.
  if (!std::isfinite(v) || std::abs(v) > FLT_MAX)
    throw FieldError("number " + BriefJson(j) + " is out of range (at most " + FormatFloat(FLT_MAX) + ")");
  return static_cast<float>(v);
}

int ReadInt(const nlohmann::json& j) {
  if (!j.is_number_integer()) throw FieldError("expected an int, got " + JsonTypeName(j));
  // The unsigned form is compared as uint64_t because a value above INT64_MAX would turn negative
  // through int64_t: 18446744073709551615 would become -1 and pass.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                           : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!fits) throw FieldError("int " + BriefJson(j) + " is out of range");
  return static_cast<int>(j.get<int64_t>());
}

static bool ParseHexColor(const std::string& s, Color& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Digit pairs start at offsets 1, 3, 5 and 7. A 7-character string stops after three pairs and
  // keeps alpha at 255, so "#FF8000" gives 1, about 0.502, 0 and 1.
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
  // Alpha starts at 1, so a three-number list is opaque. Collecting into c first leaves v
  // unchanged if a later element throws.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw FieldError("expected colour numbers, got " + BriefJson(j));
    c[i] = ReadFloat(j[i]);
  }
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
    // Narrowing keeps the low 32 bits: -1 becomes 0xFFFFFFFF, all 32 layers, and 4294967295 gives
    // the same mask.
    v.bits = static_cast<uint32_t>(j.get<int64_t>());
    return;
  }
  if (!j.is_array()) throw FieldError("expected a layer mask (int or list of layer names)");
  // The mask is built up from empty, so [] selects no layer, repeats change nothing and [0, 3]
  // gives 1 | 8 = 9.
  v.bits = 0;
  for (auto& e : j) {
    // Stays -1 for a bool, a float or an integer outside 0 to 31, which ends in the error below
    // and keeps the shift under 32.
    int layer = -1;
    if (e.is_string())
      layer = Layers::FromName(e.get<std::string>());
    else if (e.is_number_integer() && e.get<int64_t>() >= 0 && e.get<int64_t>() <= 31)
      layer = static_cast<int>(e.get<int64_t>());
    if (layer < 0 || layer > 31) throw FieldError("unknown layer " + BriefJson(e));
    v.bits |= 1u << layer;
  }
}


void ValueIO<bool>::Read(const nlohmann::json& j, bool& v, LoadContext&, const std::string&) {
  if (!j.is_boolean()) throw FieldError("expected a bool, got " + JsonTypeName(j));
  v = j.get<bool>();
}

void ValueIO<int>::Read(const nlohmann::json& j, int& v, LoadContext&, const std::string&) { v = ReadInt(j); }

void ValueIO<float>::Read(const nlohmann::json& j, float& v, LoadContext&, const std::string&) { v = ReadFloat(j); }

void ValueIO<std::string>::Read(const nlohmann::json& j, std::string& v, LoadContext&, const std::string&) {
  if (!j.is_string()) throw FieldError("expected a string, got " + JsonTypeName(j));
  v = j.get<std::string>();
}

void ValueIO<Vec2>::Read(const nlohmann::json& j, Vec2& v, LoadContext&, const std::string&) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    throw FieldError("expected [x, y], got " + BriefJson(j));
  v = {ReadFloat(j[0]), ReadFloat(j[1])};
}

void ValueIO<Vec3>::Read(const nlohmann::json& j, Vec3& v, LoadContext&, const std::string&) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3)
    throw FieldError("expected [x, y] or [x, y, z], got " + BriefJson(j));
  for (auto& e : j)
    if (!e.is_number()) throw FieldError("expected numbers, got " + BriefJson(j));
  v = {ReadFloat(j[0]), ReadFloat(j[1]), j.size() == 3 ? ReadFloat(j[2]) : 0.f};
}

int ReadEnumValue(const nlohmann::json& j, std::type_index type) {
  // With a registered enum, an int must equal one of its values and a string one of its names.
  // Without one, whatever ReadInt accepts is taken, while a string falls through to the last
  // error, as there are no names to match.
  const EnumInfo* info = FindEnumInfo(type);
  if (j.is_number_integer()) {
    const int raw = ReadInt(j);
    if (info && !info->NameOf(raw)) throw FieldError("no " + info->name + " has the value " + std::to_string(raw));
    return raw;
  }
  if (j.is_string() && info) {
    int raw = 0;
    if (!info->ValueOf(j.get<std::string>(), raw))
      throw FieldError("'" + j.get<std::string>() + "' is not a " + info->name);
    return raw;
  }
  throw FieldError("expected an enum name or int, got " + JsonTypeName(j));
}

bool ReadReferencePath(const nlohmann::json& j, std::string& path) {
  // Null is how data clears a reference: the result is false and path is left as it was.
  if (j.is_null()) return false;
  if (!j.is_string()) throw FieldError("expected a node path, got " + JsonTypeName(j));
  path = j.get<std::string>();
  return true;
}

void ValueIO<Handle<Node>>::Read(const nlohmann::json& j, Handle<Node>& v, LoadContext& ctx,
                                 const std::string& field) {
  std::string path;
  if (!ReadReferencePath(j, path)) {
    v = nullptr;
    return;
  }
  // The lookup runs when the context gets to its deferred work. path and field are copied because
  // these locals are gone by then, but v is captured by reference, so the object holding it must
  // stay alive at the same address until that time. An unresolved path reports an error and leaves
  // v null.
  ctx.Defer([&v, path, field](LoadContext& c) {
    Node* n = c.ResolvePath(path);
    if (!n) c.Error(field, "no node at path '" + path + "'");
    v = n;
  });
}

size_t ListSize(const nlohmann::json& j) {
  if (!j.is_array()) throw FieldError("expected a list, got " + JsonTypeName(j));
  return j.size();
}

// The index is not checked here: i must be below ListSize(j), which also confirms that j is a
// list.
const nlohmann::json& ListItem(const nlohmann::json& j, size_t i) { return j[i]; }

// Both limits are themselves allowed, and a default Range has infinite ends. With a maximum of 10
// and the unit m/s, 12 throws "12 m/s is above 10 m/s".
void CheckRange(double value, const Range& range, const std::string& unit) {
  const std::string u = unit.empty() ? "" : " " + unit;
  if (value < range.min) throw FieldError(FormatFloat(value) + u + " is below " + FormatFloat(range.min) + u);
  if (value > range.max) throw FieldError(FormatFloat(value) + u + " is above " + FormatFloat(range.max) + u);
}

void CheckAssetJson(const nlohmann::json& j, AssetKind kind) {
  if (kind == AssetKind::TextKey) return;  // not a path
  auto check = [kind](const nlohmann::json& e) {
    // Only a string can fail here; other kinds of value pass through without an error from this
    // check.
    if (!e.is_string() || AssetPathStaysInside(e.get_ref<const std::string&>())) return;
    throw FieldError(std::string(AssetKindName(kind)) + " path '" + e.get<std::string>() + "' leaves the data folder");
  };
  if (j.is_array())
    for (const auto& e : j) check(e);
  else
    check(j);
}

}  // namespace eng
