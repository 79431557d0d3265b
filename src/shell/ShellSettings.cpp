/*
 * Keeps nothing between calls: lookups pass straight to eng::Settings, and only IsDebug ranks its
 * sources.
 */
#include "shell/ShellSettings.hpp"

#include "engine/platform/Settings.hpp"
#include "engine/services/Log.hpp"

namespace shell_settings {

std::string Get(const char* envVar, std::string_view key) { return eng::Settings::Get(envVar, key); }

std::string GetIn(std::string_view object, std::string_view key) { return eng::Settings::GetIn(object, key); }

bool IsDebug(bool layoutValue) {
  if (eng::Log::Verbose()) return true;
  // A stored false beats a true layoutValue; the fallback counts only when the flag is absent.
  return eng::Settings::Flag("isDebug").value_or(layoutValue);
}

}  // namespace shell_settings
