#pragma once
// The key-value preference store: progress, settings and ids that outlive a run.
//
// Ints and strings share one key namespace; the stored value's type tells which it is. Setting
// an int on a key that holds a string replaces it, and reading a key as the wrong type gives
// the caller's default. Keys and string values must be valid UTF-8 (the file is JSON): any
// other bytes are refused with a log line and the store and file stay as they were.
//
// The whole store is one small JSON file, `prefs.json`, rewritten atomically (a temporary file
// of this process's own, fsync, rename, fsync of the folder), so a crash leaves either the old
// file or the new one. A change after a quiet spell is written at once; changes that follow
// within half a second are gathered into one write, made by FlushIfDue (the engine calls it
// every frame) once the half second has passed, by Flush (call it when the player has earned
// something), by the next Open, or at exit. A crash can thus lose at most the last half
// second of settings, never what was flushed. Two copies of the game may share the folder:
// each change takes a lock (`prefs.json.lock`), re-reads the file and writes it back with the
// change on top, so neither loses the other's keys; the last writer of a key wins.
//
// Keys the game declares growing (SetGrowingKeys: furthest levels, counters) never go down
// through two copies: a write that meets a larger value another copy put on disk since this
// one read it keeps the larger.
//
// A file that cannot be read at all (or is larger than a few MB) is moved aside as `prefs.json.broken-<time>` and the store
// starts from defaults. A file with some unreadable entries (a float, an int out of range, a
// wrong type) is moved aside the same way, and its good entries are kept and written back;
// bytes that are not UTF-8 inside a string, or an escaped lone surrogate, are read as U+FFFD
// the same way, so one bad byte never costs the other entries. The file is read at Open and
// again only when another copy has replaced it.
//
// Main thread only. Any call before Open/OpenDefault opens the default folder.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefs {
 public:
  static constexpr const char* kOrgName = "Sheepish";
  static constexpr const char* kAppName = "Sheepish";
  // Overrides the per-user folder, so tests and harness runs never touch a player's file.
  static constexpr const char* kDirEnvVar = "SHEEPISH_PREF_DIR";
  static constexpr const char* kFileName = "prefs.json";

  // Loads the store from `dir` (created if missing, owner-only like the files in it),
  // replacing whatever was open. Returns false when the folder cannot be made (or `dir` is
  // empty); the store then lives in memory only.
  static bool Open(const std::string& dir);
  // Opens DefaultDir; with none, the store lives in memory only (and false is returned).
  static bool OpenDefault();
  // The folder named by kDirEnvVar if set; else, on Linux, Sheepish/Sheepish under
  // $XDG_DATA_HOME when that is absolute, else under $HOME/.local/share (SDL's per-user path
  // elsewhere). Empty when there is no home folder to put it in.
  static std::string DefaultDir();
  static bool IsOpen();
  // The int keys that only grow; replaces the earlier list and holds across Open.
  static void SetGrowingKeys(const std::vector<std::string>& keys);
  static std::string FilePath();

  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every change not yet on disk, now.
  static void Flush();
  // Writes the changes not yet on disk if the last write is half a second old.
  static void FlushIfDue();
};

}  // namespace eng
