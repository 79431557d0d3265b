/*
 * Builds detached node trees from parsed template JSON, recording problems in a LoadContext as it
 * goes instead of stopping at the first. Control runs from a version check through ReadNode, which
 * recurses into children and hands each component to ReadComponent. Work that needs the whole tree
 * is queued with Defer and run by Finish, which also delivers the errors. A tree is handed out
 * only if no error was recorded, so Finish has to run before that test. Lookups during the load
 * start at the context's root, which for a scene is a temporary holder above the real roots.
 */
#include "engine/data/Template.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/services/Log.hpp"

namespace eng {

void LoadContext::Error(const std::string& field, const std::string& message) {
  std::string line = file + ": " + (nodePath.empty() ? "/" : nodePath) + ": ";
  if (!field.empty()) line += "field '" + field + "': ";
  errors.push_back(line + message);
}

Node* LoadContext::ResolvePath(const std::string& path) const {
  if (!path.empty() && path[0] == '/') {
    // Absolute: the template's own root first (a scene's roots), then the running scene.
    if (root) {
      // With root "Level", "/Level/Door" looks up "Door" below the root and "/Level" is the root
      // itself; a miss there returns null without trying the running scene. Under the "#scene"
      // holder the full remainder "Level/Door" is looked up, and a miss goes on to the running
      // scene.
      std::string_view rest(path);
      rest.remove_prefix(1);
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      if (first == root->Name() && !root->Parent())
        return slash == std::string_view::npos ? root : root->Find(rest.substr(slash + 1));
      if (root->Name() == "#scene") {
        if (Node* n = root->Find(rest)) return n;
      }
    }
    Engine* engine = Engine::Instance();
    return engine ? engine->Find(path) : nullptr;
  }
  return root ? root->Find(path) : nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> work) {
  // The path is copied now because nodePath will have moved on by the time the work runs; putting
  // it back for the call makes errors name the node that queued them. The lambda keeps this, so
  // the context must stay where it is until Finish is done.
  std::string at = nodePath;
  deferred.push_back([this, at, w = std::move(work)] {
    std::string keep = nodePath;
    nodePath = at;
    w(*this);
    nodePath = keep;
  });
}

namespace {

using nlohmann::json;

// Deeper trees than any level needs are refused before they can run the loader (and every
// walk of the tree after it) out of stack.
constexpr int kMaxNodeDepth = 64;

// Keys and type names from the file, cut short for an error line.
std::string Cut(const std::string& s) {
  return s.size() <= 60 ? s : s.substr(0, 60) + "...";
}

// Throws FieldError on a wrong shape or a number out of range.
void ReadVec(const json& j, int minSize, const char* shape, float out[3]) {
  if (!j.is_array() || static_cast<int>(j.size()) < minSize || j.size() > 3)
    throw FieldError(std::string("expected ") + shape + ", got " + BriefJson(j));
  // Entries missing from the list leave out as the caller set it, which is how a two-number
  // position gets z 0 and a two-number scale gets z 1.
  for (size_t i = 0; i < j.size(); ++i) out[i] = ReadFloat(j[i]);
}

void ReadComponent(Node& node, const json& j, LoadContext& ctx, size_t index) {
  auto where = [index] { return "components[" + std::to_string(index) + "]"; };
  const auto typeAt = j.is_object() ? j.find("type") : j.end();
  if (!j.is_object() || typeAt == j.end() || !typeAt->is_string()) {
    ctx.Error(where(), "a component needs a string \"type\"");
    return;
  }
  const std::string& typeName = typeAt->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || type->isNode) {
    ctx.Error(where(), "unknown component type '" + Cut(typeName) + "'");
    return;
  }
  if (!type->create) {
    ctx.Error(where(), "component type '" + typeName + "' is abstract");
    return;
  }
  std::unique_ptr<Component> c = TypeRegistry::Get().Create(typeName);
  Component* raw = c.get();
  // The node takes ownership before any field is read; raw only borrows the component and stays
  // usable in the deferred check because the tree lives until Finish has run.
  node.AttachComponent(std::move(c));
  std::string fieldName;
  for (auto& [key, value] : j.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (!value.is_boolean())
        ctx.Error(typeName + ".enabled", "expected a bool");
      else
        raw->SetEnabled(value.get<bool>());
      continue;
    }
    const FieldInfo* field = type->FindField(key);
    if (!field || field->readOnly) {
      ctx.Error(typeName + "." + Cut(key), "unknown field of " + typeName);
      continue;
    }
    // An explicit null is reported here and an absent key by the loop further down, so one missing
    // reference gives one error.
    if (field->required && value.is_null()) {
      ctx.Error(typeName + "." + key, "a required reference is not set");
      continue;
    }
    fieldName.assign(typeName).append(".").append(key);  // one buffer for every field
    try {
      field->read(raw, value, ctx, fieldName);
    } catch (const FieldError& e) {
      ctx.Error(fieldName, e.what());
    } catch (const json::exception& e) {
      ctx.Error(fieldName, e.what());
    }
  }
  for (const TypeInfo* t = type; t; t = t->base)
    for (auto& f : t->fields)
      if (f.required && !j.contains(f.key)) ctx.Error(typeName + "." + f.key, "a required reference is not set");
  // Once the whole tree stands, so checks see the template's own transforms.
  ctx.Defer([raw, typeName](LoadContext& c) {
    std::vector<std::string> problems;
    raw->CheckLoaded(problems);
    for (const std::string& p : problems) c.Error(typeName, p);
  });
}

std::unique_ptr<Node> ReadNode(const json& j, LoadContext& ctx, const std::string& parentPath, int depth) {
  // The top node has depth 1, so level 64 loads and level 65 is refused, with the error placed on
  // its parent.
  if (depth > kMaxNodeDepth) {
    ctx.nodePath = parentPath;
    ctx.Error("children", "nodes nested deeper than " + std::to_string(kMaxNodeDepth) + " levels");
    return nullptr;
  }
  if (!j.is_object()) {
    ctx.Error("", "a node must be an object");
    return nullptr;
  }
  if (!j.contains("name") || !j["name"].is_string()) {
    ctx.nodePath = parentPath + "/?";
    ctx.Error("", "a node needs a string \"name\"");
    return nullptr;
  }
  auto node = std::make_unique<Node>(j["name"].get<std::string>());
  std::string path = parentPath + "/" + node->Name();
  ctx.nodePath = path;
  // Set before the children are read so that lookups can start here. BuildScene has already put
  // its holder in root, which therefore stays.
  if (!ctx.root) ctx.root = node.get();
  for (auto& [key, v] : j.items()) {
    float vec[3] = {0, 0, 0};
    if (key == "name" || key == "components" || key == "children") continue;
    try {
      if (key == "active") {
        if (!v.is_boolean()) throw FieldError("expected a bool");
        node->SetActive(v.get<bool>());
      } else if (key == "persistent") {
        if (!v.is_boolean()) throw FieldError("expected a bool");
        node->SetPersistent(v.get<bool>());
      } else if (key == "layer") {
        // Values that are neither a string nor an int in 0..31 leave -1, which the check below
        // rejects. An unsigned value too large for int64_t converts to a negative number and is
        // rejected as well.
        int layer = -1;
        if (v.is_string())
          layer = Layers::FromName(v.get<std::string>());
        else if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31)
          layer = static_cast<int>(v.get<int64_t>());
        if (layer < 0 || layer > 31) throw FieldError("unknown layer " + BriefJson(v));
        node->SetLayer(layer);
      } else if (key == "position") {
        ReadVec(v, 2, "[x, y] or [x, y, z]", vec);
        node->SetLocalPosition({vec[0], vec[1], vec[2]});
      } else if (key == "rotation") {
        if (!v.is_number()) throw FieldError("expected degrees");
        node->SetLocalRotation(ReadFloat(v));
      } else if (key == "scale") {
        vec[2] = 1;
        ReadVec(v, 2, "[x, y]", vec);
        node->SetLocalScale({vec[0], vec[1], vec[2]});
      } else {
        ctx.Error(Cut(key), "unknown node key '" + Cut(key) + "'");
      }
    } catch (const FieldError& e) {
      ctx.Error(key, e.what());
    }
  }
  // Read after the loop above, so a component is attached to a node whose own name, transform,
  // layer and flags are already set, whatever the order of keys in the file. Children follow once
  // the node's components exist.
  if (j.contains("components")) {
    const json& comps = j["components"];
    if (!comps.is_array())
      ctx.Error("components", "expected a list");
    else
      for (size_t i = 0; i < comps.size(); ++i) {
        ctx.nodePath = path;
        ReadComponent(*node, comps[i], ctx, i);
      }
  }
  if (j.contains("children")) {
    const json& kids = j["children"];
    if (!kids.is_array()) {
      ctx.Error("children", "expected a list");
    } else {
      for (auto& k : kids) {
        if (auto child = ReadNode(k, ctx, path, depth + 1)) node->AddChild(std::move(child));
        ctx.nodePath = path;
      }
    }
  }
  return node;
}

bool CheckVersion(const json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("", "a template must be an object");
    return false;
  }
  if (!j.contains("version") || !j["version"].is_number_integer()) {
    ctx.Error("version", "missing template version");
    return false;
  }
  if (j["version"] != Templates::kVersion) {
    ctx.Error("version", "unsupported template version " + BriefJson(j["version"]));
    return false;
  }
  return true;
}

void Finish(LoadContext& ctx, std::vector<std::string>* errors) {
  // Deferred work can add errors, which is why they are copied or logged only after it has run.
  for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
  if (errors) {
    errors->insert(errors->end(), ctx.errors.begin(), ctx.errors.end());
  } else {
    for (auto& e : ctx.errors) Log::Error(e);
  }
}

}  // namespace

std::unique_ptr<Node> Templates::BuildFromJson(const json& j, const std::string& file, std::vector<std::string>* errors) {
  LoadContext ctx;
  ctx.file = file;
  std::unique_ptr<Node> root;
  if (CheckVersion(j, ctx)) {
    for (auto& [key, v] : j.items())
      if (key != "version" && key != "root") ctx.Error("", "unknown template key '" + Cut(key) + "'");
    if (!j.contains("root"))
      ctx.Error("root", "a template needs a \"root\" node");
    else
      root = ReadNode(j["root"], ctx, "", 1);
  }
  Finish(ctx, errors);
  // Tests this load's own errors, so entries already in the caller's list do not fail it.
  // Returning null destroys the partial tree.
  if (!ctx.errors.empty()) return nullptr;
  return root;
}

std::vector<std::unique_ptr<Node>> Templates::BuildScene(const json& j, const std::string& file,
                                                         std::vector<std::string>* errors) {
  LoadContext ctx;
  ctx.file = file;
  // Roots are built under a holder so absolute paths inside the scene resolve among them.
  auto holder = std::make_unique<Node>("#scene");
  ctx.root = holder.get();
  if (CheckVersion(j, ctx)) {
    for (auto& [key, v] : j.items())
      if (key != "version" && key != "roots") ctx.Error("", "unknown scene key '" + Cut(key) + "'");
    if (!j.contains("roots") || !j["roots"].is_array()) {
      ctx.Error("roots", "a scene needs a list of \"roots\"");
    } else {
      for (auto& r : j["roots"])
        if (auto n = ReadNode(r, ctx, "", 1)) holder->AddChild(std::move(n));
    }
  }
  Finish(ctx, errors);
  // Taking child 0 until none is left keeps the order of the file. An empty result can mean a
  // failed load or an empty "roots" list; the errors tell them apart.
  std::vector<std::unique_ptr<Node>> out;
  if (!ctx.errors.empty()) return out;
  while (holder->ChildCount() > 0) out.push_back(holder->Child(0)->DetachFromParent());
  return out;
}

std::shared_ptr<const json> Templates::ReadFile(const std::string& path, std::string* error) {
  std::string why;
  auto j = Resources::ReadJson(path + ".json", &why);
  if (!j && error) *error = path + ".json: " + why;
  return j;
}

std::unique_ptr<Node> Templates::Build(const std::string& path, std::vector<std::string>* errors) {
  std::string err;
  auto j = ReadFile(path, &err);
  if (!j) {
    if (errors)
      errors->push_back(err);
    else
      Log::Error(err);
    return nullptr;
  }
  return BuildFromJson(*j, path + ".json", errors);
}

Node* Templates::Instantiate(const std::string& path, Node* parent) {
  auto tree = Build(path);
  // Without a parent the tree is still built and then destroyed. Build gets no error list here, so
  // its errors go to the log.
  if (!tree || !parent) return nullptr;
  return parent->AddChild(std::move(tree));
}

}  // namespace eng
