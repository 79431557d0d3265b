#include "shell/ShellSettings.hpp"

#include "engine/platform/Settings.hpp"

namespace shell_settings {

std::string Get(const char* envVar, std::string_view key) { return eng::Settings::Get(envVar, key); }

std::string GetIn(std::string_view object, std::string_view key) { return eng::Settings::GetIn(object, key); }

}  // namespace shell_settings
