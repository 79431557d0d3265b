#pragma once
// The build's settings as the shell reads them: an environment variable first, then the
// shipped settings file. Addresses, ids and the publisher's key live there, never in code.
#include <string>
#include <string_view>

namespace shell_settings {

// The string under `key`, or the environment variable `envVar` when it is set and not empty;
// empty when neither names one.
std::string Get(const char* envVar, std::string_view key);
// The string under `object`.`key` of the settings file (no environment override); empty when
// absent or not a string.
std::string GetIn(std::string_view object, std::string_view key);

// The debug log switch: the settings file's `isDebug` when it names one (the shipped file
// turns it off for players), else `layoutValue`; always on with --verbose.
bool IsDebug(bool layoutValue);

}  // namespace shell_settings
