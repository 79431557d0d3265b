#include "engine/services/Prefs.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "engine/services/Log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, std::string>;

// File layout: {"version": 1, "values": {"key": 12, "other": "text"}}.
constexpr int kFileVersion = 1;

struct PrefsState {
  bool open = false;
  fs::path dir;
  std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void EnsureOpen() {
  if (!State().open) Prefs::OpenDefault();
}

fs::path FileOf(const fs::path& dir) { return dir / Prefs::kFileName; }

// Throws std::runtime_error naming what is wrong; the caller turns it into one log line.
std::map<std::string, Value, std::less<>> Parse(const std::string& bytes) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("bad JSON: ") + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error("top level is not an object");
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<long long>() != kFileVersion)
    throw std::runtime_error("missing or unknown version");
  auto stored = doc.find("values");
  if (stored == doc.end() || !stored->is_object()) throw std::runtime_error("\"values\" is not an object");

  std::map<std::string, Value, std::less<>> values;
  for (auto it = stored->begin(); it != stored->end(); ++it) {
    const auto& v = it.value();
    if (v.is_string()) {
      values[it.key()] = v.get<std::string>();
    } else if (v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX) {
      values[it.key()] = static_cast<int>(v.get<long long>());
    } else {
      throw std::runtime_error("key \"" + it.key() + "\" holds " + v.type_name() + ", not an int or a string");
    }
  }
  return values;
}

std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) stored[key] = *i;
    else stored[key] = std::get<std::string>(value);
  }
  nlohmann::json doc = {{"version", kFileVersion}, {"values", std::move(stored)}};
  return doc.dump(1) + "\n";
}

// Moves a damaged file out of the way, keeping its bytes for a later look.
void SetAside(const fs::path& file, const std::string& reason) {
  char stamp[32] = "unknown";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path aside = file.string() + ".broken-" + stamp;
  for (int n = 2; fs::exists(aside); ++n) aside = file.string() + ".broken-" + stamp + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::ErrorS("prefs: ", file.string(), " cannot be read (", reason, ") nor moved aside (", ec.message(),
                "); starting from defaults");
  } else {
    Log::ErrorS("prefs: ", file.string(), " cannot be read (", reason, "); kept as ", aside.string(),
                ", starting from defaults");
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Temporary file, fsync, rename over the real one, fsync the folder so the rename itself is
// on disk. A crash at any point leaves the old file or the new one, never a mix.
void Save() {
  auto& state = State();
  fs::path file = FileOf(state.dir);
  std::string tmp = file.string() + ".tmp";
  std::string bytes = Serialize(state.values);

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::ErrorS("prefs: cannot write ", tmp, ": ", std::strerror(errno));
    return;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::ErrorS("prefs: cannot write ", tmp, ": ", std::strerror(err));
    ::unlink(tmp.c_str());
    return;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::ErrorS("prefs: cannot replace ", file.string(), ": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return;
  }
  int dirFd = ::open(state.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void Store(std::string_view key, Value value) {
  EnsureOpen();
  auto& values = State().values;
  auto it = values.find(key);
  if (it != values.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
  Save();
}

}  // namespace

bool Prefs::Open(const std::string& dir) {
  auto& state = State();
  state.open = true;
  state.dir = dir;
  state.values.clear();

  std::error_code ec;
  fs::create_directories(state.dir, ec);
  if (!fs::is_directory(state.dir, ec)) {
    Log::ErrorS("prefs: cannot use folder ", dir, "; preferences will not be saved");
    return false;
  }

  fs::path file = FileOf(state.dir);
  auto status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) {
    SetAside(file, "not a regular file");
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof()) {
    SetAside(file, "read failed");
    return true;
  }
  try {
    state.values = Parse(bytes.str());
  } catch (const std::exception& e) {
    SetAside(file, e.what());
  }
  return true;
}

bool Prefs::OpenDefault() {
  if (const char* env = std::getenv(kDirEnvVar); env && *env) return Open(env);
  char* path = SDL_GetPrefPath(kOrgName, kAppName);
  if (!path) {
    Log::ErrorS("prefs: no per-user folder (", SDL_GetError(), "); using the current folder");
    return Open(".");
  }
  std::string dir = path;
  SDL_free(path);
  return Open(dir);
}

bool Prefs::IsOpen() { return State().open; }

std::string Prefs::FilePath() {
  EnsureOpen();
  return FileOf(State().dir).string();
}

int Prefs::GetInt(std::string_view key, int def) {
  EnsureOpen();
  auto it = State().values.find(key);
  if (it == State().values.end()) return def;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

void Prefs::SetInt(std::string_view key, int value) { Store(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  EnsureOpen();
  auto it = State().values.find(key);
  if (it == State().values.end()) return std::string(def);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(def);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) {
  EnsureOpen();
  return State().values.find(key) != State().values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  EnsureOpen();
  auto it = State().values.find(key);
  if (it == State().values.end()) return;
  State().values.erase(it);
  Save();
}

void Prefs::DeleteAll() {
  EnsureOpen();
  State().values.clear();
  Save();
}

}  // namespace eng
