#pragma once
// One declaration per component type: its name, base type, data fields and callable
// operations. The template loader, the data checker and the harness all read it.
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/EnumTable.hpp"
#include "engine/data/Value.hpp"

namespace eng {

class Component;
class Node;
class Object;
struct LoadContext;

// What a string field names, for the loader's path check and the data checker: a file under
// data/ (a picture named without extension, as sprites are; a UI picture, named with or without
// one; a sound; a video file; a template named without ".json"), or a key of the language files.
enum class AssetKind { None, Picture, UiPicture, Sound, Video, Template, TextKey };

// The values a number field may take, both ends included; data that sets it outside is a load
// error naming the value and the limit.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};

struct FieldInfo {
  std::string key;
  // `where` names the field in messages ("TDoor.target"), as the loader reports it.
  std::function<void(Component*, const nlohmann::json&, LoadContext&, const std::string& where)> read;
  std::function<std::string(const Component*)> show;
  bool readOnly = false;  // shown (for checks) but not settable from data
  bool required = false;  // a template must set it (to something other than null)
  AssetKind asset = AssetKind::None;  // a path (or list of paths) of this kind of file
  std::optional<Range> range;         // for a number field with limits
  std::string unit;                   // what its number counts ("m/s"), shown with it
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Object*, const Arg&)> call;

  // Calls the operation when `a` is of the kind it takes (anything, for an operation without
  // an argument); otherwise writes one diagnostic naming the operation and returns false.
  bool Invoke(Object* target, const Arg& a) const;
};

// The kind of value an argument holds (None for an empty one).
ArgKind KindOf(const Arg& a);

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  bool isNode = false;  // the pseudo-type "Node": operations on the node itself
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  bool IsA(const TypeInfo* other) const;
  bool IsA(std::string_view otherName) const;
  const FieldInfo* FindField(std::string_view key) const;
  const OpInfo* FindOp(std::string_view op) const;
  // Operations may share a name when they differ in taking an argument (SetParent() and
  // SetParent(node)): the one that matches whether the caller gives an argument wins.
  const OpInfo* FindOp(std::string_view op, bool withArgument) const;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int v) const;
  bool ValueOf(std::string_view n, int& out) const;
};

template <typename T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Registers T under `name` and lets it declare its fields and operations in its own
  // `static void Bind(eng::TypeBuilder<T>&)`. A duplicate name is an error (logged, the first
  // registration stays).
  template <typename T>
  TypeBuilder<T> Register(std::string name, std::string_view baseName = {});

  // An enum whose names live in its table (EnumTable.hpp).
  template <NamedEnum E>
  void RegisterEnum() {
    const auto& table = EnumNames(E{});
    std::vector<std::pair<std::string, int>> values;
    for (auto& e : table.entries) values.emplace_back(e.name, static_cast<int>(e.value));
    enums_[typeid(E)] = EnumInfo{table.typeName, std::move(values)};
  }
  const EnumInfo* FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* NodeType() const { return nodeType_; }
  std::vector<const TypeInfo*> All() const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  // Drops every registration; tests use it to start clean.
  void Clear();

 private:
  TypeRegistry();
  TypeInfo* Add(std::string name, std::string_view baseName, std::type_index type);
  void RegisterNodeOps();

  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  TypeInfo* nodeType_ = nullptr;
  std::unique_ptr<TypeInfo> nodeTypeStorage_;
};

}  // namespace eng

#include "engine/data/TypeBuilder.inl"
