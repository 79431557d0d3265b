#include "app/CheckData.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

struct TemplateFile {
  std::string rel;  // "GameLevel/LA_1.json"
  nlohmann::json json;
  bool scene = false;
};

bool InTemplateFolder(const fs::path& rel) {
  auto it = rel.begin();
  if (it != rel.end() && (*it == "GameLevel" || *it == "scenes")) return true;
  return std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == "Prefabs"; });
}

}  // namespace

std::vector<std::string> CheckData(int& filesChecked) {
  std::vector<std::string> problems;
  filesChecked = 0;
  const fs::path dir = eng::Resources::DataDir();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    problems.push_back(dir.string() + ": no data folder");
    return problems;
  }

  std::vector<TemplateFile> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const fs::path rel = fs::relative(it->path(), dir);
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TemplateFile f{rel.generic_string(), {}, false};
    try {
      f.json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
      problems.push_back(f.rel + ": " + e.what());
      continue;
    }
    const bool shaped = f.json.is_object() && f.json.contains("version") &&
                        (f.json.contains("root") || f.json.contains("roots"));
    if (!shaped) {
      if (InTemplateFolder(rel))
        problems.push_back(f.rel + ": not a template: needs \"version\" and \"root\" or \"roots\"");
      continue;
    }
    f.scene = f.json.contains("roots");
    files.push_back(std::move(f));
  }
  if (ec) problems.push_back(dir.string() + ": " + ec.message());
  // Scenes first, each group in name order, so the report reads the same on every machine.
  std::sort(files.begin(), files.end(), [](const TemplateFile& a, const TemplateFile& b) {
    return a.scene != b.scene ? a.scene : a.rel < b.rel;
  });

  bool mainLoaded = false;
  for (const auto& f : files) {
    if (!f.scene && !mainLoaded) {
      // Levels may point at the running main scene ("/Main/Player").
      mainLoaded = true;
      if (eng::Engine* engine = eng::Engine::Instance();
          engine && eng::Resources::Exists("scenes/Main.json")) {
        engine->LoadScene("Main");
        engine->Frame(1.0 / 30.0);
      }
    }
    ++filesChecked;
    std::vector<std::string> errors;
    const bool built = f.scene ? !eng::Templates::BuildScene(f.json, f.rel, &errors).empty()
                               : eng::Templates::BuildFromJson(f.json, f.rel, &errors) != nullptr;
    if (!built && errors.empty()) errors.push_back(f.rel + ": did not build");
    problems.insert(problems.end(), errors.begin(), errors.end());
  }
  return problems;
}

}  // namespace app
