#include "shell/ShellSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/services/Log.hpp"

namespace shell_settings {

std::string Get(const char* envVar, std::string_view key) { return eng::Settings::Get(envVar, key); }

std::string GetIn(std::string_view object, std::string_view key) { return eng::Settings::GetIn(object, key); }

bool IsDebug(bool layoutValue) {
  if (eng::Log::Verbose()) return true;
  const char* file = eng::Settings::kFile;
  if (!eng::Resources::Exists(file)) return layoutValue;
  const auto doc = eng::Resources::ReadJson(file);
  if (!doc || !doc->is_object()) return layoutValue;
  const auto it = doc->find("isDebug");
  if (it == doc->end()) return layoutValue;
  if (!it->is_boolean()) {
    eng::Log::ErrorS(file, ": 'isDebug' should be true or false");
    return layoutValue;
  }
  return it->get<bool>();
}

}  // namespace shell_settings
