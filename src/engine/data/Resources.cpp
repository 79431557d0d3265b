/*
 * Locates the data folder and serves the files below it as text or parsed JSON. CleanRelative
 * turns a requested path into the normal form that is both joined to the folder and used as cache
 * key. ReadJson gets its text from ReadText and passes it to ParseJson, so a document that parses
 * is held in both caches. Folder and caches share one unlocked state object, and changing the
 * folder empties the caches because their keys do not name it.
 */
#include "engine/data/Resources.hpp"

#include <SDL.h>

#include <fstream>
#include <vector>
#include <sstream>
#include <unordered_map>

#include "engine/platform/InstallLayout.hpp"
#include "engine/services/Log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Both maps are keyed by the cleaned relative path. Failures are not stored, so a file that was
// missing or malformed is tried again on the next request.
struct ResourceState {
  std::optional<fs::path> dataDir;
  fs::path normalDataDir;  // dataDir made absolute and normal, when it was absolute already
  std::unordered_map<std::string, std::string> texts;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsons;
};

ResourceState& State() {
  // Created on first use, so it is ready even for a call made while other static objects are being
  // initialised.
  static ResourceState state;
  return state;
}

bool IsDir(const fs::path& dir) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as "not a folder" instead of throwing.
  return !dir.empty() && fs::is_directory(dir, ec);
}

fs::path ExecutableDir(std::string_view argv0) {
  // The qualifier is needed: inside this unnamed namespace the plain name would find only the
  // one-parameter function being defined.
  fs::path exe = eng::ExecutableDir();
  if (!exe.empty()) return exe;
  std::error_code ec;
  if (!argv0.empty()) return fs::absolute(fs::path(argv0), ec).parent_path();
  return {};
}

// The cache key and the safety check in one: a relative path with no ".." segment, in
// generic form. Empty when refused.
std::optional<std::string> CleanRelative(std::string_view relPath) {
  fs::path path(relPath);
  bool refused = relPath.empty() || path.has_root_name() || path.has_root_directory();
  // Checked before normalising, so "a/../b" is refused although it would reduce to "b". An
  // accepted "Sound//./Jump.ogg" becomes "Sound/Jump.ogg", and both spellings share one cache
  // entry.
  for (const auto& part : path) refused = refused || part == "..";
  if (refused) {
    Log::ErrorS("resources: refused path \"", relPath, "\" (must stay inside the data folder)");
    return std::nullopt;
  }
  return path.lexically_normal().generic_string();
}

// The library's own DOM builder, told to report instead of throw, so every failure (a syntax
// error, and a number too large for a double, which throws a different exception) comes back
// with the byte where it happened.
struct JsonBuilder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  using json_sax_dom_parser::json_sax_dom_parser;
  size_t at = 0;
  std::string what;
  // Hides the base class's handler. The parser is a template over the handler type, so it calls
  // this one without any virtual function.
  template <typename E>
  bool parse_error(std::size_t position, const std::string& token, const E& e) {
    // `position` counts the bytes read including the token: 12 read with a 5-byte token gives
    // offset 7.
    at = position >= token.size() ? position - token.size() : 0;  // where the token starts
    what = e.what();
    return false;
  }
};

// "line L, column C" of byte `offset` (0-based), as the JSON parser counts them.
std::string LineColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The first byte where brackets outside strings go deeper than `limit`, or npos.
size_t TooDeepAt(std::string_view text, int limit) {
  // A flat scan, so the depth of the input costs no stack here. Whether brackets pair up is left
  // to the parser.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[[" returns 2, the index of the third bracket.
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

fs::path Resources::FindDataDir(std::string_view argv0, std::string_view override) {
  // An explicit folder is returned even when it does not exist: the error is logged, and no other
  // folder silently takes its place.
  if (!override.empty()) {
    fs::path dir(override);
    if (!IsDir(dir)) Log::ErrorS("resources: data folder ", dir.string(), " does not exist");
    return dir;
  }
  const std::vector<fs::path> candidates = InstallLayout::Built().DataCandidates(ExecutableDir(argv0));
  for (const fs::path& dir : candidates)
    if (IsDir(dir)) return dir;
  std::error_code ec;
  // Last resort, returned even when absent, so callers get a path in any case and later reads fail
  // with that path in the log.
  fs::path here = fs::current_path(ec) / "data";
  if (IsDir(here)) return here;
  std::string looked;
  for (const fs::path& dir : candidates) looked += " " + dir.string();
  Log::ErrorS("resources: no data folder found (looked in", looked, " and ", here.string(), "); try --data DIR");
  return here;
}

void Resources::SetDataDir(const fs::path& dir) {
  State().dataDir = dir;
  // Derived from the old folder; InsideDataDir computes it again when it is empty.
  State().normalDataDir.clear();
  ClearCache();
}

const fs::path& Resources::DataDir() {
  auto& state = State();
  // The result is kept even when no folder was found, so the search and its error log run once
  // rather than on each access.
  if (!state.dataDir) state.dataDir = FindDataDir("", "");
  return *state.dataDir;
}

std::optional<fs::path> Resources::FullPath(std::string_view relPath) {
  auto clean = CleanRelative(relPath);
  if (!clean) return std::nullopt;
  return DataDir() / *clean;
}

bool Resources::Exists(std::string_view relPath) {
  auto full = FullPath(relPath);
  return full && IsRegularFile(*full);
}

std::optional<std::string> Resources::ReadText(std::string_view relPath) {
  auto clean = CleanRelative(relPath);
  if (!clean) return std::nullopt;
  auto& texts = State().texts;
  if (auto hit = texts.find(*clean); hit != texts.end()) return hit->second;

  fs::path full = DataDir() / *clean;
  std::ifstream in(full, std::ios::binary);
  // On some platforms a directory can be opened as a stream, so opening alone does not prove that
  // this is a file.
  if (!in || !IsRegularFile(full)) {
    Log::ErrorS("resources: cannot read ", full.string());
    return std::nullopt;
  }
  std::ostringstream bytes;
  // Inserting an empty buffer sets the fail bit on `bytes`, not on `in`, so an empty file yields
  // an empty string and not a failure.
  bytes << in.rdbuf();
  if (in.bad()) {
    Log::ErrorS("resources: read failed on ", full.string());
    return std::nullopt;
  }
  return texts.emplace(*clean, bytes.str()).first->second;
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view text, std::string* error) {
  // Must come before the parse, so that a value too deep to copy or print is never built.
  if (size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
    if (error) *error = LineColumn(text, at) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  nlohmann::json doc;
  // `false` turns off the base class's exceptions; failures arrive through parse_error, and
  // sax_parse returns false.
  JsonBuilder builder(doc, false);
  if (nlohmann::json::sax_parse(text, &builder)) return doc;
  if (error) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ...": the
    // position comes first in ours.
    const size_t line = builder.what.find(" at line ");
    const size_t tag = builder.what.find("] ");
    if (line != std::string::npos)
      *error = builder.what.substr(line + 4);
    else
      *error = LineColumn(text, builder.at) + ": " +
               (tag == std::string::npos ? builder.what : builder.what.substr(tag + 2));
  }
  return std::nullopt;
}

std::shared_ptr<const nlohmann::json> Resources::ReadJson(std::string_view relPath, std::string* error) {
  auto clean = CleanRelative(relPath);
  if (!clean) {
    if (error) *error = "refused path (must stay inside the data folder)";
    return nullptr;
  }
  auto& jsons = State().jsons;
  if (auto hit = jsons.find(*clean); hit != jsons.end()) return hit->second;

  auto text = ReadText(*clean);
  // ReadText has already logged the reason, so only `error` is filled here.
  if (!text) {
    if (error) *error = "missing or unreadable";
    return nullptr;
  }
  std::string why;
  auto parsed = ParseJson(*text, &why);
  if (!parsed) {
    Log::ErrorS("resources: ", (DataDir() / *clean).string(), ": ", why);
    if (error) *error = why;
    return nullptr;
  }
  // Moved rather than copied, and const because the cache and all callers share this one document.
  auto doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
  jsons.emplace(*clean, doc);
  return doc;
}

std::shared_ptr<const nlohmann::json> Resources::CachedJson(std::string_view relPath) {
  fs::path path(relPath);
  // Repeats the test of CleanRelative instead of calling it, because that one logs a refusal.
  bool refused = relPath.empty() || path.has_root_name() || path.has_root_directory();
  for (const auto& part : path) refused = refused || part == "..";
  if (refused) return nullptr;
  auto& jsons = State().jsons;
  auto hit = jsons.find(path.lexically_normal().generic_string());
  return hit == jsons.end() ? nullptr : hit->second;
}

std::optional<std::string> Resources::Find(std::string_view relPath, std::initializer_list<std::string_view> exts) {
  auto clean = CleanRelative(relPath);
  if (!clean) return std::nullopt;
  // The order of `exts` is the priority. Nothing is cached, so each call asks the file system
  // again, and finding no match is not logged.
  for (std::string_view ext : exts) {
    std::string candidate = *clean;
    if (!ext.empty() && ext.front() != '.') candidate += '.';
    candidate += ext;
    if (IsRegularFile(DataDir() / candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::InsideDataDir(const fs::path& file) {
  std::error_code ec;
  auto& state = State();
  fs::path dir = state.normalDataDir;
  if (dir.empty()) {
    dir = fs::absolute(DataDir(), ec).lexically_normal();
    if (ec) return std::nullopt;
    if (!dir.has_filename()) dir = dir.parent_path();  // "data/" ends in an empty name
    // A relative folder means another one if the current folder changes.
    if (DataDir().is_absolute()) state.normalDataDir = dir;
  }
  const fs::path full = fs::absolute(file, ec).lexically_normal();
  if (ec) return std::nullopt;
  const fs::path rel = full.lexically_relative(dir);
  // With the folder /game/data, the file /game/data/Sound/Jump.ogg gives "Sound/Jump.ogg",
  // /game/x.txt gives "../x.txt" and is refused, and the folder itself gives "." and is refused.
  // An empty result means no relative path exists, as between two drives. Whole segments are
  // compared, so a name like "..x" passes.
  if (rel.empty() || *rel.begin() == ".." || *rel.begin() == ".") return std::nullopt;
  return rel.generic_string();
}

void Resources::ClearCache() {
  State().texts.clear();
  State().jsons.clear();
}

}  // namespace eng
