// The template loader: any file is built or refused with errors; what builds is instantiated
// into the running main scene of a headless game and played for a few frames.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/Registration.hpp"
#include "app/Systems.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 30;
eng::Engine* gEngine = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string pattern = (fs::temp_directory_path() / "sheepish-fuzz-template-XXXXXX").string();
  const std::string prefDir = mkdtemp(pattern.data());
  eng::Resources::SetDataDir(SHEEPISH_SOURCE_DATA_DIR);
  eng::Prefs::Open(prefDir);
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  // Kept for the whole run, as the game keeps its engine.
  gEngine = new eng::Engine();
  app::AddEngineSystems(*gEngine, app::SystemsSettings{});
  gEngine->LoadScene("Main");
  gEngine->Frame(kFrame);
  gEngine->Frame(kFrame);
  eng::Log::SetEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto j = eng::Resources::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!j) return 0;
  std::vector<std::string> errors;
  std::vector<std::unique_ptr<eng::Node>> trees;
  const bool isScene = j->is_object() && j->contains("roots");
  if (isScene) {
    trees = eng::Templates::BuildScene(*j, "fuzz.json", &errors);
  } else if (auto tree = eng::Templates::BuildFromJson(*j, "fuzz.json", &errors)) {
    trees.push_back(std::move(tree));
  }
  // Built exactly when nothing was wrong (a scene may have no roots).
  if (!errors.empty() && !trees.empty()) __builtin_trap();
  if (errors.empty() && trees.empty() && !isScene) __builtin_trap();
  eng::Node* scene = gEngine->SceneRoot();
  std::vector<eng::Handle<eng::Node>> added;
  for (auto& t : trees) added.emplace_back(scene->AddChild(std::move(t)));
  for (int i = 0; i < 3; ++i) gEngine->Frame(kFrame);
  // Components of the level may have destroyed or moved their own nodes.
  for (auto& n : added)
    if (n) gEngine->DestroyImmediate(n.Get());
  gEngine->Frame(kFrame);
  return 0;
}
