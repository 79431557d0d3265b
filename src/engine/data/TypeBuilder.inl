#pragma once
// Typed field readers and operation binders behind TypeRegistry::Register. Included by
// TypeRegistry.hpp, which every component's Bind sees: the readers that look into JSON are
// compiled once, in ValueReaders.cpp, so this header needs only the JSON forward declarations.
#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/data/Events.hpp"
#include "engine/scene/Math.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

// Gathers every problem found while a template is built, with file and node path.
struct LoadContext {
  std::string file;
  Node* root = nullptr;  // relative reference paths start here
  std::string nodePath;  // path of the node being read, for messages
  std::vector<std::string> errors;
  std::vector<std::function<void()>> deferred;  // reference resolution, after the tree exists

  void Error(const std::string& field, const std::string& message);
  // Relative to the template root, or from the scene's roots when it starts with "/".
  Node* ResolvePath(const std::string& path) const;
  // Queues work that needs the whole tree, keeping the message location of this moment.
  void Defer(std::function<void(LoadContext&)> work);
};

// Thrown by readers inside the loader only; the loader turns it into one error line.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string JsonTypeName(const nlohmann::json& j);
std::string FormatFloat(double v);
// A value for an error line: short, and cut with "..." past `maxChars` however large or deep
// the value is.
std::string BriefJson(const nlohmann::json& j, size_t maxChars = 60);
// A JSON number as a finite float or an int in range; anything else throws FieldError. A number
// past float range would otherwise become infinity, which the physics cannot take.
float ReadFloat(const nlohmann::json& j);
int ReadInt(const nlohmann::json& j);
void ReadListenerCalls(ListenerList& list, const nlohmann::json& j, LoadContext& ctx,
                       const std::string& field, ArgKind raisedKind);

template <typename T, typename Enable = void>
struct ValueIO;

// The value kinds a field may hold. Read throws FieldError for data of the wrong shape; the
// readers of the plain kinds live in ValueReaders.cpp.
template <>
struct ValueIO<bool> {
  static void Read(const nlohmann::json& j, bool& v, LoadContext&, const std::string&);
  static std::string Show(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct ValueIO<int> {
  static void Read(const nlohmann::json& j, int& v, LoadContext&, const std::string&);
  static std::string Show(const int& v) { return std::to_string(v); }
};

template <>
struct ValueIO<float> {
  static void Read(const nlohmann::json& j, float& v, LoadContext&, const std::string&);
  static std::string Show(const float& v) { return FormatFloat(v); }
};

template <>
struct ValueIO<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, LoadContext&, const std::string&);
  static std::string Show(const std::string& v) { return v; }
};

template <>
struct ValueIO<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& v, LoadContext&, const std::string&);
  static std::string Show(const Vec2& v) { return FormatFloat(v.x) + " " + FormatFloat(v.y); }
};

template <>
struct ValueIO<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& v, LoadContext&, const std::string&);
  static std::string Show(const Vec3& v) {
    return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
  }
};

template <>
struct ValueIO<Color> {
  // [r, g, b] or [r, g, b, a] with 0..1 components, or "#RRGGBB" / "#RRGGBBAA".
  static void Read(const nlohmann::json& j, Color& v, LoadContext&, const std::string&);
  static std::string Show(const Color& v);
};

template <>
struct ValueIO<LayerMask> {
  // An int bit mask, or a list of layer names.
  static void Read(const nlohmann::json& j, LayerMask& v, LoadContext&, const std::string&);
  static std::string Show(const LayerMask& v) { return std::to_string(v.bits); }
};

const EnumInfo* FindEnumInfo(std::type_index t);
// An enum value of the registered enum `type`, written as its name or its number.
int ReadEnumValue(const nlohmann::json& j, std::type_index type);
// The node path a reference field names; false for null (no reference).
bool ReadReferencePath(const nlohmann::json& j, std::string& path);
// The length of a list and one of its elements; ListSize throws for anything but a list.
size_t ListSize(const nlohmann::json& j);
const nlohmann::json& ListItem(const nlohmann::json& j, size_t i);

template <typename E>
struct ValueIO<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& v, LoadContext&, const std::string&) {
    v = static_cast<E>(ReadEnumValue(j, typeid(E)));
  }
  static std::string Show(const E& v) {
    const EnumInfo* info = FindEnumInfo(typeid(E));
    if (info)
      if (auto* n = info->NameOf(static_cast<int>(v))) return *n;
    return std::to_string(static_cast<int>(v));
  }
};

template <>
struct ValueIO<Handle<Node>> {
  static void Read(const nlohmann::json& j, Handle<Node>& v, LoadContext& ctx, const std::string& field);
  static std::string Show(const Handle<Node>& v) { return v ? v->Path() : "null"; }
};

// A reference to a component: the data names its node; the component of the field's type
// on that node is taken.
template <typename C>
struct ValueIO<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(const nlohmann::json& j, Handle<C>& v, LoadContext& ctx, const std::string& field) {
    std::string path;
    if (!ReadReferencePath(j, path)) {
      v = nullptr;
      return;
    }
    ctx.Defer([&v, path, field](LoadContext& c) {
      Node* n = c.ResolvePath(path);
      if (!n) {
        c.Error(field, "no node at path '" + path + "'");
        return;
      }
      C* comp = n->GetComponent<C>();
      if (!comp) c.Error(field, "node '" + path + "' has no component of the field's type");
      v = comp;
    });
  }
  static std::string Show(const Handle<C>& v) { return v ? v->node()->Path() : "null"; }
};

template <typename T>
struct ValueIO<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx, const std::string& field) {
    const size_t n = ListSize(j);
    v.clear();
    v.resize(n);  // sized first: deferred readers keep references to the elements
    for (size_t i = 0; i < n; ++i) {
      try {
        ValueIO<T>::Read(ListItem(j, i), v[i], ctx, field + "[" + std::to_string(i) + "]");
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static std::string Show(const std::vector<T>& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + ValueIO<T>::Show(v[i]);
    return out + "]";
  }
};

template <typename E, ArgKind K>
struct ListenerIO {
  static void Read(const nlohmann::json& j, E& v, LoadContext& ctx, const std::string& field) {
    ReadListenerCalls(v, j, ctx, field, K);
  }
  static std::string Show(const E& v) {
    return std::to_string(v.PersistentCalls().size() + v.RuntimeCount()) + " calls";
  }
};
template <>
struct ValueIO<VoidEvent> : ListenerIO<VoidEvent, ArgKind::None> {};
template <>
struct ValueIO<BoolEvent> : ListenerIO<BoolEvent, ArgKind::Bool> {};
template <>
struct ValueIO<IntEvent> : ListenerIO<IntEvent, ArgKind::Int> {};
template <>
struct ValueIO<FloatEvent> : ListenerIO<FloatEvent, ArgKind::Float> {};
template <>
struct ValueIO<NodeEvent> : ListenerIO<NodeEvent, ArgKind::Object> {};

namespace detail {
template <typename A>
struct ArgOf;
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgOf<const std::string&> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& Get(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgOf<std::string> : ArgOf<const std::string&> {};
template <>
struct ArgOf<Node*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Node* Get(const Arg& a) { return std::get<Handle<Node>>(a).Get(); }
};
}  // namespace detail

// Marks a field that a template must set: leaving it out (or null) is a load error.
struct RequiredTag {};
inline constexpr RequiredTag Required{};

// Paths of files under data/ (pictures, sounds, videos, templates). Data is written by hand and
// copied between projects: a path that leaves the data folder is refused when the template is
// read, with the file and node, rather than when something first tries to show or play it.
struct AssetTag {
  AssetKind kind;
};
inline constexpr AssetTag PicturePath{AssetKind::Picture};
inline constexpr AssetTag UiPicturePath{AssetKind::UiPicture};
inline constexpr AssetTag SoundPath{AssetKind::Sound};
inline constexpr AssetTag VideoPath{AssetKind::Video};
inline constexpr AssetTag TemplatePath{AssetKind::Template};
inline constexpr AssetTag TextKeyName{AssetKind::TextKey};

inline const char* AssetKindName(AssetKind k) {
  switch (k) {
    case AssetKind::Picture:
    case AssetKind::UiPicture:
      return "picture";
    case AssetKind::TextKey:
      return "text key";
    case AssetKind::Sound:
      return "sound";
    case AssetKind::Video:
      return "video";
    case AssetKind::Template:
      return "template";
    default:
      return "asset";
  }
}

// True for a relative path without a ".." segment; empty counts as unset, not as escaping.
// Read as this platform's paths are: '/' alone separates, and only a leading one is a root.
inline bool AssetPathStaysInside(std::string_view path) {
  if (!path.empty() && path.front() == '/') return false;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// Throws for a string (or any string of a list) that leaves the data folder.
void CheckAssetJson(const nlohmann::json& j, AssetKind kind);
// Throws for a number outside `range`, naming it with its `unit` ("-1 m/s is below 0 m/s").
void CheckRange(double value, const Range& range, const std::string& unit);

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo* info) : info_(info) {}

  // A data field with its default taken from the constructed object. The member may belong to
  // a base class of T.
  template <typename V, typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string key, V C::*member) {
    AddField(std::move(key), member, false);
    return *this;
  }
  template <typename V, typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string key, V C::*member, RequiredTag) {
    AddField(std::move(key), member, true);
    return *this;
  }
  // A path field (a string or a list of strings) naming files of one kind under data/.
  template <typename V, typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string key, V C::*member, AssetTag asset) {
    AddField(std::move(key), member, false, asset.kind);
    return *this;
  }
  template <typename V, typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string key, V C::*member, AssetTag asset, RequiredTag) {
    AddField(std::move(key), member, true, asset.kind);
    return *this;
  }

  // A number field with limits and the unit it counts in: `.Field("speed", &T::speed,
  // eng::Range{0, 50}, "m/s")`; `eng::Range{0}` is only a lower limit.
  template <typename V, typename C>
  requires std::is_base_of_v<C, T> && std::is_arithmetic_v<V>
  TypeBuilder& Field(std::string key, V C::*member, Range range, std::string unit = {}) {
    AddField(std::move(key), member, false, AssetKind::None, range, std::move(unit));
    return *this;
  }

  // A value shown to checks (the harness's `expect field`) that data may not set: a member,
  // a const member function, or a function of the object.
  template <typename F>
  TypeBuilder& Property(std::string key, F view) {
    if (!info_) return *this;
    FieldInfo f;
    f.key = std::move(key);
    f.readOnly = true;
    f.show = [view](const Component* c) {
      const T& obj = *static_cast<const T*>(c);
      using R = std::decay_t<std::invoke_result_t<const F&, const T&>>;
      return ValueIO<R>::Show(std::invoke(view, obj));
    };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Op(std::string name, void (C::*fn)()) {
    if (info_)
      info_->ops.push_back(
          {std::move(name), ArgKind::None, [fn](Object* o, const Arg&) { (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }
  template <typename A, typename C>
  requires std::is_base_of_v<C, T> TypeBuilder& Op(std::string name, void (C::*fn)(A)) {
    if (info_)
      info_->ops.push_back({std::move(name), detail::ArgOf<A>::kind, [fn](Object* o, const Arg& a) {
                              (static_cast<T*>(o)->*fn)(detail::ArgOf<A>::Get(a));
                            }});
    return *this;
  }

 private:
  template <typename V, typename C>
  void AddField(std::string key, V C::*member, bool required, AssetKind asset = AssetKind::None,
                std::optional<Range> range = std::nullopt, std::string unit = {}) {
    if (!info_) return;
    FieldInfo f;
    f.key = std::move(key);
    f.required = required;
    f.asset = asset;
    f.range = range;
    f.unit = unit;
    if constexpr (std::is_arithmetic_v<V>) {
      if (range) {
        // Checked before it is stored: a refused value never reaches the component.
        f.read = [member, limits = *range, unit](Component* c, const nlohmann::json& j, LoadContext& ctx,
                                                 const std::string& where) {
          V value{};
          ValueIO<V>::Read(j, value, ctx, where);
          CheckRange(static_cast<double>(value), limits, unit);
          static_cast<T*>(c)->*member = value;
        };
      }
    }
    if (!f.read)
      f.read = [member, asset](Component* c, const nlohmann::json& j, LoadContext& ctx, const std::string& where) {
        if (asset != AssetKind::None) CheckAssetJson(j, asset);
        ValueIO<V>::Read(j, static_cast<T*>(c)->*member, ctx, where);
      };
    f.show = [member](const Component* c) { return ValueIO<V>::Show(static_cast<const T*>(c)->*member); };
    info_->fields.push_back(std::move(f));
  }

  TypeInfo* info_;
};

template <typename T>
TypeBuilder<T> TypeRegistry::Register(std::string name, std::string_view baseName) {
  static_assert(std::is_base_of_v<Component, T>, "only components are registered");
  TypeInfo* info = Add(std::move(name), baseName, typeid(T));
  if (!info) return TypeBuilder<T>(nullptr);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = [] { return std::unique_ptr<Component>(Component::New<T>()); };
  }
  // A class without a Bind of its own inherits its base's, which takes the base's builder and
  // so is not called here: the base's declarations reach T through the base type.
  TypeBuilder<T> builder(info);
  if constexpr (requires { T::Bind(builder); }) T::Bind(builder);
  return builder;
}

}  // namespace eng
