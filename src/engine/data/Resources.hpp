#pragma once
// Read-only game data under one folder, `data/`, addressed by paths relative to it
// ("GameLevel/LA_1.json", "Sound/Jump.ogg"). Text and parsed JSON are cached by path until
// ClearCache or a new data folder. A path that would leave the folder (absolute, or with a ".."
// segment) is refused with a log line: level and sound names come from data files.
//
// Main thread only.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Resources {
 public:
  // Picks the data folder: `override` (the --data argument) if not empty, else the first that
  // exists of InstallLayout's candidates (beside the executable, the installed data folder,
  // the source tree's for a build-tree binary), else `data/` in the current folder.
  // `argv0` is only a fallback for locating the executable.
  static std::filesystem::path FindDataDir(std::string_view argv0, std::string_view override);
  static void SetDataDir(const std::filesystem::path& dir);
  // If never set, FindDataDir("", "").
  static const std::filesystem::path& DataDir();

  // Empty when `relPath` is refused; does not check that the file exists.
  static std::optional<std::filesystem::path> FullPath(std::string_view relPath);
  // True for a regular file only.
  static bool Exists(std::string_view relPath);
  // Whole file, as bytes. Missing or unreadable files log and give nothing.
  static std::optional<std::string> ReadText(std::string_view relPath);
  // Parsed document, shared with the cache (stays valid after ClearCache). Null when missing
  // or malformed, with the reason logged and put in `error` if given: "missing", or for a
  // parse error "line L, column C: message".
  static std::shared_ptr<const nlohmann::json> ReadJson(std::string_view relPath, std::string* error = nullptr);
  // The parsed document if it is in the cache already, else null; reads nothing, logs nothing.
  static std::shared_ptr<const nlohmann::json> CachedJson(std::string_view relPath);
  // Parses JSON text that came from outside, refusing values nested deeper than kMaxJsonDepth
  // (a copy or a print of such a value recurses once per level). Nullopt with `error` set to
  // "line L, column C: message" on failure.
  static constexpr int kMaxJsonDepth = 256;
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error);
  // For assets named without extension: the first `relPath + ext` that exists, as a relative
  // path ("Sound/Jump" with {".ogg", ".wav"} gives "Sound/Jump.wav" if only that exists). An
  // empty extension tries the bare name; a missing leading dot is added.
  static std::optional<std::string> Find(std::string_view relPath,
                                         std::initializer_list<std::string_view> exts);
  // The path below the data folder of a file named by its own path (absolute, or relative to
  // the current folder), judged by the names alone; nothing when it lies outside the folder.
  static std::optional<std::string> InsideDataDir(const std::filesystem::path& file);
  static void ClearCache();
};

}  // namespace eng
