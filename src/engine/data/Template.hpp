#pragma once
// Node templates in JSON: levels, prefabs and scenes. A template file is
//   {"version": 1, "root": NODE}            (a scene: {"version": 1, "roots": [NODE, ...]})
// NODE = {"name": S, "active": B, "layer": INT|NAME, "position": [x, y(, z)], "rotation": DEG,
//         "scale": [x, y], "persistent": B, "components": [COMPONENT...], "children": [NODE...]}
// COMPONENT = {"type": TYPE, "enabled": B, FIELD: VALUE, ...}
// Loading is strict: any unknown key, type, field, operation or path is an error naming the
// file, the node path and the field, and the template is not built.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Templates {
 public:
  static constexpr int kVersion = 1;

  // `path` is below data/ without extension ("GameLevel/LA_1"). Errors are logged unless
  // `errors` collects them. Returns a detached tree, or null.
  static std::unique_ptr<Node> Build(const std::string& path, std::vector<std::string>* errors = nullptr);
  static std::unique_ptr<Node> BuildFromJson(const nlohmann::json& j, const std::string& file,
                                             std::vector<std::string>* errors = nullptr);
  static std::vector<std::unique_ptr<Node>> BuildScene(const nlohmann::json& j, const std::string& file,
                                                       std::vector<std::string>* errors = nullptr);
  // Builds and attaches under `parent` (lifecycle runs if the parent is in the scene).
  static Node* Instantiate(const std::string& path, Node* parent);
  // Reads data/<path>.json.
  static std::shared_ptr<const nlohmann::json> ReadFile(const std::string& path, std::string* error);
};

}  // namespace eng
