#include "engine/services/Prefs.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

#include "engine/platform/Storage.hpp"
#include "engine/services/Log.hpp"
#include "engine/text/Utf8.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// File layout: {"version": 1, "values": {"key": 12, "other": "text"}}.
constexpr int kFileVersion = 1;
constexpr const char* kLockName = "prefs.json.lock";
// Progress and ids are the player's own: folders the store makes and the files in them are
// readable by their owner only.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr const char* kTmpPrefix = "prefs.json.tmp";  // + "-<pid>": each copy of the game its own
// The game writes a few hundred bytes; a file past this is not the game's and is set aside.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
// A copy of the game that holds the lock longer than this is stuck (stopped in a debugger);
// the writer then goes on without it rather than freeze the frame loop.
constexpr auto kLockPatience = std::chrono::seconds(2);

// Which version of the file this process last read or wrote. Another copy of the game
// replaces the file by rename, so any write of theirs changes the inode.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  timespec mtime{};
  bool operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

struct PrefsState {
  // Keys whose int value only grows; kept across Open, as the game declares them once.
  std::set<std::string, std::less<>> growing;
  bool open = false;
  bool usable = false;  // the folder exists; otherwise the store lives in memory only
  fs::path dir;
  Values values;  // what this process sees: the file as last synced plus its own changes
  Values disk;    // the file as this process last read or wrote it (the version `seen` stamps)
  // This process's changes not yet on disk; a failed write keeps them for the next one.
  // nullopt marks a deleted key; clearAll a DeleteAll that the next write applies first.
  std::map<std::string, std::optional<Value>, std::less<>> unsaved;
  bool clearAll = false;
  FileStamp seen;
  bool lockWarned = false;
  // When the file was last written by this process; a change within kWriteGap of it waits.
  std::optional<std::chrono::steady_clock::time_point> lastWrite;
};

// Start-up sets a handful of keys in its first frames; one write for the lot, not one each.
constexpr std::chrono::milliseconds kWriteGap{500};

PrefsState& State() {
  static PrefsState state;
  return state;
}

void EnsureOpen() {
  if (!State().open) Prefs::OpenDefault();
}

fs::path FileOf(const fs::path& dir) { return dir / Prefs::kFileName; }

FileStamp StampOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// Printable ASCII as is, everything else as \xNN, cut short: safe to put in a log line.
std::string Escaped(std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text.substr(0, 64)) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  if (text.size() > 64) out += "...";
  return out;
}

// Holds an exclusive flock on the folder's lock file for its lifetime, so two copies of the
// game never read-modify-write the store at the same time.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir) {
    const fs::path path = dir / kLockName;
    // Never through a symbolic link: the game would create or lock a file outside its folder.
    // A link found there is not the game's own; it goes, and the lock file is made afresh.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd_ < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0)
      fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd_ < 0) {
      Warn("cannot open " + path.string() + ": " + std::strerror(errno));
      return;
    }
    const auto end = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
        Warn(path.string() + " stays locked by another copy of the game");
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  // Once per process: a folder that cannot be locked stays so, and saves go on regardless.
  static void Warn(const std::string& why) {
    if (State().lockWarned) return;
    State().lockWarned = true;
    Log::ErrorS("prefs: ", why, "; saving without the lock");
  }
  int fd_ = -1;
};

// What a readable file held: the good entries, and a note for each one that could not be read.
struct Parsed {
  Values values;
  std::vector<std::string> bad;
};

bool IsHex4(std::string_view text, size_t at) {
  if (at + 4 > text.size()) return false;
  for (size_t i = at; i < at + 4; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

unsigned Hex4(std::string_view text, size_t at) {
  return static_cast<unsigned>(std::stoul(std::string(text.substr(at, 4)), nullptr, 16));
}

// Inside JSON strings, bytes that are not UTF-8 and \u escapes of lone surrogates become U+FFFD,
// so one bad character costs neither its entry nor the rest of the file. Outside strings the
// bytes are left alone (a fault there is the file's syntax, for the parser to report).
std::string Lenient(std::string_view bytes, size_t& repaired) {
  std::string out;
  out.reserve(bytes.size());
  bool inString = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[pos]);
    if (!inString || c < 0x80) {
      if (c == '"') inString = !inString;
      if (inString && c == '\\' && pos + 1 < bytes.size()) {
        if (bytes[pos + 1] == 'u' && IsHex4(bytes, pos + 2)) {
          const unsigned unit = Hex4(bytes, pos + 2);
          const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
          const bool paired = high && pos + 12 <= bytes.size() && bytes[pos + 6] == '\\' && bytes[pos + 7] == 'u' &&
                              IsHex4(bytes, pos + 8) && Hex4(bytes, pos + 8) >= 0xDC00 && Hex4(bytes, pos + 8) <= 0xDFFF;
          if (paired) {
            out.append(bytes.substr(pos, 12));
            pos += 12;
          } else if (high || low) {
            out += "\\ufffd";
            ++repaired;
            pos += 6;
          } else {
            out.append(bytes.substr(pos, 6));
            pos += 6;
          }
          continue;
        }
        out.append(bytes.substr(pos, 2));
        pos += 2;
        continue;
      }
      out += static_cast<char>(c);
      ++pos;
      continue;
    }
    const size_t start = pos;
    const char32_t cp = utf8::Next(bytes, pos);
    if (cp == 0xFFFD && bytes.substr(start, pos - start) != "\xEF\xBF\xBD") ++repaired;
    utf8::Append(out, cp);
  }
  return out;
}

// Throws std::runtime_error when the file as a whole is unusable; a single bad entry only
// lands in `bad`, so one odd value never costs the player the rest of the store.
Parsed Parse(const std::string& raw) {
  size_t repaired = 0;
  const std::string bytes = Lenient(raw, repaired);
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

  Parsed parsed;
  if (repaired > 0) parsed.bad.push_back(std::to_string(repaired) + " malformed character(s), read as U+FFFD");
  for (auto it = stored->begin(); it != stored->end(); ++it) {
    const auto& v = it.value();
    const std::string& key = it.key();
    if (v.is_string()) {
      parsed.values[key] = v.get<std::string>();
    } else if (v.is_number_unsigned()) {
      if (v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX))
        parsed.values[key] = static_cast<int>(v.get<unsigned long long>());
      else
        parsed.bad.push_back("\"" + Escaped(key) + "\" (an int out of range)");
    } else if (v.is_number_integer()) {
      if (v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX)
        parsed.values[key] = static_cast<int>(v.get<long long>());
      else
        parsed.bad.push_back("\"" + Escaped(key) + "\" (an int out of range)");
    } else {
      parsed.bad.push_back("\"" + Escaped(key) + "\" (a " + v.type_name() + ", not an int or a string)");
    }
  }
  return parsed;
}

std::string Serialize(const Values& values) {
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) stored[key] = *i;
    else stored[key] = std::get<std::string>(value);
  }
  nlohmann::json doc = {{"version", kFileVersion}, {"values", std::move(stored)}};
  // Store refuses text that is not UTF-8, so `replace` never changes a value; it only makes
  // sure writing can never throw.
  return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Moves a damaged file out of the way, keeping its bytes for a later look. Empty on failure.
std::string MoveAside(const fs::path& file, std::string& failure) {
  char stamp[32] = "unknown";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path aside = file.string() + ".broken-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
    aside = file.string() + ".broken-" + stamp + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) {
    failure = ec.message();
    return {};
  }
  return aside.string();
}

void SetAside(const fs::path& file, const std::string& reason) {
  std::string failure;
  std::string aside = MoveAside(file, failure);
  if (aside.empty()) {
    Log::ErrorS("prefs: ", file.string(), " cannot be read (", reason, ") nor moved aside (", failure,
                "); starting from defaults");
  } else {
    Log::ErrorS("prefs: ", file.string(), " cannot be read (", reason, "); kept as ", aside,
                ", starting from defaults");
  }
}

// Reads the file under the lock. nullopt when there is no usable file (missing, or damaged
// and moved aside); `salvaged` is set when some entries were bad, the file then moved aside
// with them and the good ones returned, so the caller writes a clean file at once.
std::optional<Values> ReadFile(const fs::path& file, bool& salvaged) {
  salvaged = false;
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (status.type() != fs::file_type::regular) {
    SetAside(file, "not a regular file");
    return std::nullopt;
  }
  // O_NONBLOCK: a pipe put in its place must not hang the read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    SetAside(file, fd < 0 ? std::string("open failed: ") + std::strerror(errno) : "not a regular file");
    return std::nullopt;
  }
  if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
    ::close(fd);
    SetAside(file, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return std::nullopt;
  }
  std::string bytes;
  bool readOk = true;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readOk = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kMaxFileBytes) break;  // grew while being read
  }
  ::close(fd);
  if (!readOk || bytes.size() > kMaxFileBytes) {
    SetAside(file, readOk ? "larger than " + std::to_string(kMaxFileBytes) + " bytes" : "read failed");
    return std::nullopt;
  }
  Parsed parsed;
  try {
    parsed = Parse(bytes);
  } catch (const std::exception& e) {
    SetAside(file, e.what());
    return std::nullopt;
  }
  if (!parsed.bad.empty()) {
    std::string list;
    for (const auto& note : parsed.bad) list += (list.empty() ? "" : ", ") + note;
    std::string failure;
    std::string aside = MoveAside(file, failure);
    Log::ErrorS("prefs: ", file.string(), ": entries cannot be read: ", list, "; ",
                aside.empty() ? "the file cannot be moved aside (" + failure + ")" : "kept in " + aside,
                "; the other ", parsed.values.size(), " entries are loaded");
    salvaged = true;
  }
  return std::move(parsed.values);
}

// Removes temporaries of writers that died mid-write. Called under the lock: a live writer
// holds the lock for as long as its temporary exists. Folders are left alone (and never block
// a save: the writer picks another name).
void RemoveStaleTemporaries(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.path().filename().string().starts_with(kTmpPrefix)) continue;
    if (entry.symlink_status(ec).type() == fs::file_type::regular) stale.push_back(entry.path());
  }
  for (const auto& path : stale) fs::remove(path, ec);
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

// A temporary of this process's own, created fresh; a folder or anything else squatting on
// the name makes it try the next one.
int CreateTemporary(const fs::path& dir, std::string& tmp) {
  const std::string base = (dir / kTmpPrefix).string() + "-" + std::to_string(::getpid());
  for (int n = 0; n < 8; ++n) {
    tmp = n == 0 ? base : base + "-" + std::to_string(n);
    ::unlink(tmp.c_str());  // a file left by an earlier process with this pid
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd >= 0 || (errno != EEXIST && errno != EISDIR)) return fd;
  }
  return -1;
}

// Temporary file, fsync, rename over the real one, fsync the folder so the rename itself is
// on disk. A crash at any point leaves the old file or the new one, never a mix.
bool WriteFile(const fs::path& dir, const Values& values) {
  fs::path file = FileOf(dir);
  std::string bytes = Serialize(values);
  std::string tmp;
  int fd = CreateTemporary(dir, tmp);
  if (fd < 0) {
    Log::ErrorS("prefs: cannot write ", tmp, ": ", std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    Log::ErrorS("prefs: cannot write ", tmp, ": ", std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::ErrorS("prefs: cannot replace ", file.string(), ": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Re-reads the file under the lock and writes it back with this process's changes on top:
// another copy of the game on the same folder keeps every key it wrote (the last writer of a
// key wins). A missing or damaged file falls back to what this process last knew, so a key
// already earned is never dropped with it.
//
// A key declared growing keeps the larger int when another copy raised it on disk since this
// one last read the file, so two copies playing at once never lower the furthest level: the
// test and the write both run under the lock. A value this process lowers itself (the file
// unchanged under it) is written as set.
void Save() {
  auto& state = State();
  if (!state.usable) return;
  FolderLock lock(state.dir);
  const fs::path file = FileOf(state.dir);
  bool salvaged = false;
  // A file still as this process left it is not read again: a save costs its write only.
  const FileStamp stamp = StampOf(file);
  std::optional<Values> disk;
  if (stamp.size >= 0 && stamp == state.seen) disk = state.disk;
  else disk = ReadFile(file, salvaged);
  Values merged = state.clearAll ? Values{} : disk ? *disk : state.values;
  for (auto& [key, change] : state.unsaved) {
    if (!change) {
      merged.erase(key);
      continue;
    }
    const int* mine = std::get_if<int>(&*change);
    if (mine && disk && !state.clearAll && state.growing.contains(key)) {
      auto theirs = disk->find(key);
      auto known = state.disk.find(key);
      const int* onDisk = theirs != disk->end() ? std::get_if<int>(&theirs->second) : nullptr;
      const bool movedUnderUs = onDisk && (known == state.disk.end() || known->second != theirs->second);
      if (movedUnderUs && *onDisk > *mine) {
        Log::InfoS("prefs: ", key, " stays ", *onDisk, " (another copy of the game got further than ", *mine, ")");
        continue;
      }
    }
    merged[key] = *change;
  }
  state.lastWrite = std::chrono::steady_clock::now();
  if (WriteFile(state.dir, merged)) {
    state.unsaved.clear();
    state.clearAll = false;
    state.disk = merged;
    PersistSavedFiles();
  } else {
    state.disk = disk ? std::move(*disk) : Values{};
  }
  state.seen = StampOf(file);
  state.values = std::move(merged);
}

// True when the file is still the version this process last read or wrote, so its view of
// the store is the file's and an unchanged value needs no write.
bool InSync() {
  auto& state = State();
  return !state.usable || (state.unsaved.empty() && !state.clearAll && StampOf(FileOf(state.dir)) == state.seen);
}

bool Refuse(std::string_view key, std::string_view value) {
  const bool keyOk = utf8::IsValid(key), valueOk = utf8::IsValid(value);
  if (keyOk && valueOk) return false;
  Log::ErrorS("prefs: not stored: ", keyOk ? "the value of" : "the key", " \"", Escaped(key),
              "\" is not valid UTF-8", valueOk ? "" : std::string(" (\"") + Escaped(value) + "\")");
  return true;
}

bool Pending() {
  const auto& state = State();
  return state.usable && (!state.unsaved.empty() || state.clearAll);
}

bool WriteDue() {
  const auto& state = State();
  return !state.lastWrite || std::chrono::steady_clock::now() - *state.lastWrite >= kWriteGap;
}

// A change lands at once after a quiet spell; changes that follow close behind it are
// gathered into one write when the gap has passed (FlushIfDue, each frame), or at Flush.
void SaveSoon() {
  if (WriteDue()) Save();
}

void FlushAtExit() { Prefs::Flush(); }

void Store(std::string_view key, Value value) {
  EnsureOpen();
  auto& state = State();
  const std::string* text = std::get_if<std::string>(&value);
  if (Refuse(key, text ? std::string_view(*text) : std::string_view())) return;
  auto it = state.values.find(key);
  if (it != state.values.end() && it->second == value && InSync()) return;
  state.values[std::string(key)] = value;
  state.unsaved[std::string(key)] = std::move(value);
  SaveSoon();
}

// Makes each missing folder of `dir` with kFolderMode; folders that exist keep their mode.
void MakePrivateFolders(const fs::path& dir) {
  fs::path path;
  for (const fs::path& part : fs::absolute(dir)) {
    path /= part;
    if (::mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) return;
  }
}

#if defined(__linux__) && !defined(__ANDROID__)
// The folder under `base` that SDL's per-user path would name, kept so saves stay put.
fs::path AppFolder(const fs::path& base) { return base / Prefs::kOrgName / Prefs::kAppName; }
#endif

}  // namespace

std::string Prefs::DefaultDir() {
  if (const char* env = std::getenv(kDirEnvVar); env && *env) return env;
#if defined(__linux__) && !defined(__ANDROID__)
  // The XDG base directory rules: XDG_DATA_HOME only when it is an absolute path, else
  // $HOME/.local/share. SDL takes an empty or relative value as it is, which would put the
  // saves at the filesystem's root or wherever the game was started from.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
    return AppFolder(xdg).string();
  std::string home;
  if (const char* env = std::getenv("HOME"); env && fs::path(env).is_absolute()) {
    home = env;
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && fs::path(user->pw_dir).is_absolute()) {
    home = user->pw_dir;
  }
  if (home.empty()) return {};
  return AppFolder(fs::path(home) / ".local" / "share").string();
#else
  char* path = SDL_GetPrefPath(kOrgName, kAppName);
  if (!path) return {};
  std::string dir = path;
  SDL_free(path);
  return dir;
#endif
}

bool Prefs::Open(const std::string& dir) {
  auto& state = State();
  // Changes still waiting belong to the folder that was open.
  Flush();
  static const bool atExit = std::atexit(FlushAtExit) == 0;
  (void)atExit;
  auto growing = std::move(state.growing);
  state = PrefsState{};
  state.growing = std::move(growing);
  state.open = true;
  state.dir = dir;
  if (dir.empty()) return false;  // memory only, as asked

  std::error_code ec;
  MakePrivateFolders(state.dir);
  if (!fs::is_directory(state.dir, ec)) {
    Log::ErrorS("prefs: cannot use folder ", dir, "; preferences will not be saved");
    return false;
  }
  state.usable = true;

  FolderLock lock(state.dir);
  RemoveStaleTemporaries(state.dir);
  const fs::path file = FileOf(state.dir);
  bool salvaged = false;
  if (auto values = ReadFile(file, salvaged)) state.values = std::move(*values);
  // The good entries go back into prefs.json now, not at the next change: a run that changes
  // nothing must not leave them only in the damaged copy.
  if (salvaged) WriteFile(state.dir, state.values);
  state.disk = state.values;
  state.seen = StampOf(file);
  return true;
}

bool Prefs::OpenDefault() {
  const std::string dir = DefaultDir();
  if (dir.empty()) {
    // Never the current folder: a game started from a shared folder would leave its saves there.
    Log::Error("prefs: no per-user folder (no home folder); preferences will not be saved");
    Open("");
    return false;
  }
  return Open(dir);
}

bool Prefs::IsOpen() { return State().open; }

void Prefs::SetGrowingKeys(const std::vector<std::string>& keys) {
  State().growing = {keys.begin(), keys.end()};
}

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
  auto& state = State();
  auto it = state.values.find(key);
  if (it == state.values.end() && InSync()) return;
  if (it != state.values.end()) state.values.erase(it);
  state.unsaved[std::string(key)] = std::nullopt;
  SaveSoon();
}

void Prefs::DeleteAll() {
  EnsureOpen();
  auto& state = State();
  state.values.clear();
  state.unsaved.clear();
  state.clearAll = true;
  SaveSoon();
}

void Prefs::Flush() {
  if (State().open && Pending()) Save();
}

void Prefs::FlushIfDue() {
  if (State().open && Pending() && WriteDue()) Save();
}

}  // namespace eng
