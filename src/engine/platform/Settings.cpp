/*
 * Looks up build settings by name, from the environment, the platform bridge or the settings file.
 * Get asks the bridge, whose default implementation comes back to FromFile; Flag and GetIn read
 * the file directly, so neither the environment nor a bridge can override them. Absent and wrongly
 * typed values both come back empty.
 */
#include "engine/platform/Settings.hpp"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Log.hpp"

namespace eng {

namespace {

// The file's top-level object; null when the file is missing or is not an object.
std::shared_ptr<const nlohmann::json> SettingsDocument() {
  if (!Resources::Exists(Settings::kFile)) return nullptr;
  auto doc = Resources::ReadJson(Settings::kFile);
  // Callers search the result by key, so a document whose top level is an array or a bare value is
  // treated like a missing file.
  if (!doc || !doc->is_object()) return nullptr;
  return doc;
}

std::string StringIn(const nlohmann::json& object, std::string_view key, std::string_view shownAs) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (!it->is_string()) {
    Log::ErrorS(Settings::kFile, ": '", shownAs, "' should be a string");
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

std::string Settings::Get(const char* envVar, std::string_view key) {
  // A variable set to an empty string counts as unset and falls through to the bridge.
  if (const char* env = std::getenv(envVar); env != nullptr && *env != '\0') return env;
  return Platform::Bridge().Setting(key);
}

std::string Settings::FromFile(std::string_view key) {
  const auto doc = SettingsDocument();
  return doc ? StringIn(*doc, key, key) : std::string();
}

std::optional<bool> Settings::Flag(std::string_view key) {
  const auto doc = SettingsDocument();
  if (!doc) return std::nullopt;
  const auto it = doc->find(key);
  if (it == doc->end()) return std::nullopt;
  if (!it->is_boolean()) {
    Log::ErrorS(kFile, ": '", key, "' should be true or false");
    return std::nullopt;
  }
  return it->get<bool>();
}

std::string Settings::GetIn(std::string_view object, std::string_view key) {
  const auto doc = SettingsDocument();
  if (!doc) return {};
  const auto group = doc->find(object);
  if (group == doc->end() || !group->is_object()) return {};
  // The dotted name, such as "group.key", is only for the log message; the lookup uses the bare
  // key.
  return StringIn(*group, key, std::string(object) + "." + std::string(key));
}

}  // namespace eng
