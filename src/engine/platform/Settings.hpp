#pragma once
// The build's settings for game code: addresses, ids and keys that live outside the code. An
// environment variable comes first (a test or a packager's wrapper sets it), then what the
// installed platform bridge supplies: by default the shipped `settings.json` in the data
// folder. Main thread only, like Platform.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  static constexpr const char* kFile = "settings.json";

  // The environment variable `envVar` when set and not empty, else the platform's answer for
  // `key`; empty when nothing names one.
  static std::string Get(const char* envVar, std::string_view key);
  // The string under `object`.`key` of the settings file, no override; empty when absent.
  static std::string GetIn(std::string_view object, std::string_view key);
  // The true or false under `key` at the file's top level; empty when absent, or (logged)
  // when the value is not a boolean.
  static std::optional<bool> Flag(std::string_view key);

  // The string under `key` at the file's top level; empty when absent. A value that is not a
  // string is logged and counts as absent. For bridges that put a source of their own in front.
  static std::string FromFile(std::string_view key);
};

}  // namespace eng
