#include <gtest/gtest.h>

#include <algorithm>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/services/Web.hpp"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sheepish-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<fs::path> BrokenCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("prefs.json.broken-")) found.push_back(entry.path());
  }
  return found;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::ClearRecent();
    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  }
  TempDir dir;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveReopenAndDeletesPersist) {
  EXPECT_EQ(Prefs::GetInt("maxPassLevelId0", 7), 7);
  EXPECT_EQ(Prefs::GetString("systemLanguage", "English"), "English");
  EXPECT_FALSE(Prefs::HasKey("maxPassLevelId0"));

  Prefs::SetInt("maxPassLevelId0", 12);
  Prefs::SetInt("SoundVexo", -2);
  Prefs::SetString("systemLanguage", "ChineseT");
  Prefs::SetString("userTimeId", "");
  Prefs::SetInt("IsFirstEnterGame", 1);
  Prefs::DeleteKey("IsFirstEnterGame");
  EXPECT_EQ(Prefs::FilePath(), (dir.Path() / "prefs.json").string());
  EXPECT_FALSE(fs::exists(dir.Path() / "prefs.json.tmp"));

  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetInt("maxPassLevelId0", 0), 12);
  EXPECT_EQ(Prefs::GetInt("SoundVexo", 0), -2);
  EXPECT_EQ(Prefs::GetString("systemLanguage"), "ChineseT");
  EXPECT_TRUE(Prefs::HasKey("userTimeId"));
  EXPECT_EQ(Prefs::GetString("userTimeId", "x"), "");
  EXPECT_FALSE(Prefs::HasKey("IsFirstEnterGame"));
  EXPECT_EQ(Prefs::GetInt("IsFirstEnterGame", 5), 5);

  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_FALSE(Prefs::HasKey("maxPassLevelId0"));
  EXPECT_FALSE(Prefs::HasKey("systemLanguage"));
  EXPECT_TRUE(BrokenCopies(dir.Path()).empty());
  EXPECT_FALSE(eng::Log::Contains("prefs:"));
}

TEST_F(PrefsTest, WrongTypeReadGivesDefaultAndSetReplacesType) {
  Prefs::SetString("MusicKey", "2");
  Prefs::SetInt("showPrivacy", 1);
  EXPECT_EQ(Prefs::GetInt("MusicKey", 1), 1);
  EXPECT_EQ(Prefs::GetString("showPrivacy", "none"), "none");

  Prefs::SetInt("MusicKey", 2);
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetInt("MusicKey", 1), 2);
  EXPECT_EQ(Prefs::GetString("MusicKey", "gone"), "gone");
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
  const std::vector<std::string> damaged = {
      "{\"version\": 1, \"values\": {\"a\": 1",               // cut short mid-write
      "",                                                     // empty file
      std::string("\0\0\0\0", 4),                             // zeroed blocks after a power loss
      "[1, 2, 3]",                                            // wrong top level
      "{\"values\": {\"a\": 1}}",                             // no version
      "{\"version\": 2, \"values\": {\"a\": 1}}",             // a newer game's file
      "{\"version\": 1, \"values\": [1]}",                    // values not an object
      "{\"version\": 1, \"values\": {\"a\": 1}\xff}",           // a bad byte outside any string
  };
  const fs::path file = dir.Path() / "prefs.json";
  for (const auto& bytes : damaged) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    for (const auto& old : BrokenCopies(dir.Path())) fs::remove(old);
    WriteFile(file, bytes);
    eng::Log::ClearRecent();

    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(eng::Log::Contains("prefs.json cannot be read"));
    auto copies = BrokenCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), bytes);
    EXPECT_FALSE(fs::exists(file));

    // The store works again at once: the next change writes a good file.
    Prefs::SetInt("a", 3);
    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    EXPECT_EQ(Prefs::GetInt("a", 0), 3);
  }
}

namespace {
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
}  // namespace

// One odd value must not cost the player every other key: the good entries stay (and are
// back in prefs.json at once), the whole original waits in the broken copy.
TEST_F(PrefsTest, UnreadableEntriesAreSetAsideAndTheRestKept) {
  struct Case {
    std::string values;  // inside {"version": 1, "values": {...}}
    int keptInt;         // expected for "good"
  } cases[] = {
      {R"("bad": 1.5, "good": 2)", 2},
      {R"("good": 7, "bad": true)", 7},
      {R"("bad": null, "good": -1)", -1},
      {R"("bad": {"b": 1}, "good": 0)", 0},
      {R"("bad": [1], "good": 3)", 3},
      {R"("bad": 4294967296, "good": -2147483648)", INT_MIN},
      {R"("bad": -2147483649, "good": 2147483647)", INT_MAX},
      {R"("bad": 18446744073709551615, "good": 5)", 5},  // would wrap to -1 if read as signed
      {"\"bad\": " + Nested(60000) + ", \"good\": 9", 9},
  };
  const fs::path file = dir.Path() / "prefs.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values.substr(0, 60));
    for (const auto& old : BrokenCopies(dir.Path())) fs::remove(old);
    const std::string bytes = R"({"version": 1, "values": {"name": "羊", )" + c.values + "}}";
    WriteFile(file, bytes);
    eng::Log::ClearRecent();

    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    EXPECT_FALSE(Prefs::HasKey("bad"));
    EXPECT_EQ(Prefs::GetInt("good", 100), c.keptInt);
    EXPECT_EQ(Prefs::GetString("name"), "羊");
    EXPECT_TRUE(eng::Log::Contains("entries cannot be read: \"bad\""));
    auto copies = BrokenCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), bytes);

    // Written back clean: the next run reads it without complaint.
    eng::Log::ClearRecent();
    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    EXPECT_EQ(Prefs::GetInt("good", 100), c.keptInt);
    EXPECT_EQ(Prefs::GetString("name"), "羊");
    EXPECT_FALSE(eng::Log::Contains("prefs:"));
    EXPECT_EQ(BrokenCopies(dir.Path()).size(), 1u);
  }
}

// Bytes that are not UTF-8 cannot go into a JSON file; writing them used to throw out of the
// frame. They are refused, and neither the store nor the file changes.
TEST_F(PrefsTest, TextThatIsNotUtf8IsRefusedAndTheFileKept) {
  Prefs::SetString("systemLanguage", "English");
  Prefs::SetString("nick", "小羊 🐑");
  const fs::path file = dir.Path() / "prefs.json";
  const std::string before = ReadFile(file);
  struct Case {
    std::string key, value;
  } cases[] = {
      {"nick", "\xff"},                 // not a UTF-8 byte at all
      {"nick", "ab\xe4\xb8"},            // cut short inside a character
      {"nick", "\xc0\xaf"},              // overlong '/'
      {"nick", "\xed\xa0\x80"},          // a UTF-16 surrogate
      {"nick", "\xf4\x90\x80\x80"},      // past U+10FFFF
      {"bad\x80key", "ok"},             // the key is checked too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.key + "=" + c.value));
    eng::Log::ClearRecent();
    EXPECT_NO_THROW(Prefs::SetString(c.key, c.value));
    EXPECT_TRUE(eng::Log::Contains("is not valid UTF-8"));
    EXPECT_EQ(Prefs::GetString("nick"), "小羊 🐑");
    EXPECT_FALSE(Prefs::HasKey("bad\x80key"));
    EXPECT_EQ(ReadFile(file), before);
  }
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetString("nick"), "小羊 🐑");
  EXPECT_EQ(Prefs::GetString("systemLanguage"), "English");
}

// A crashed writer's temporary, or a folder squatting on a temporary's name, never stops
// the next save.
TEST_F(PrefsTest, LeftoverTemporariesNeverBlockSaves) {
  const fs::path mine = dir.Path() / ("prefs.json.tmp-" + std::to_string(getpid()));
  for (const fs::path& folder : {dir.Path() / "prefs.json.tmp", mine}) {
    fs::create_directory(folder);
    WriteFile(folder / "inside", "x");
  }
  const fs::path stale = dir.Path() / "prefs.json.tmp-999999999";
  WriteFile(stale, "{\"version\": 1, \"values\": {\"half");

  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_FALSE(fs::exists(stale));
  Prefs::SetInt("maxPassLevelId1", 4);
  Prefs::SetString("systemLanguage", "Chinese");
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetInt("maxPassLevelId1"), 4);
  EXPECT_EQ(Prefs::GetString("systemLanguage"), "Chinese");
  EXPECT_TRUE(fs::exists(mine / "inside"));
  EXPECT_FALSE(eng::Log::Contains("prefs:"));
}

TEST_F(PrefsTest, UnreadableEntryIsMovedAsideToo) {
  fs::create_directory(dir.Path() / "prefs.json");
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(BrokenCopies(dir.Path()).size(), 1u);
  Prefs::SetString("systemLanguage", "Chinese");
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetString("systemLanguage"), "Chinese");
}

// One bad byte (or escape) in one string must not cost the player the rest: the text is read
// with U+FFFD in its place, every other entry is kept, and the original waits in a broken copy.
TEST_F(PrefsTest, OneBadCharacterInAStringCostsNothingElse) {
  struct Case {
    std::string nick;      // the raw JSON text of the string value
    std::string readAs;    // what GetString gives
    bool repaired;         // a broken copy is kept and a line written
  } cases[] = {
      {"\"ab\xff\"", "ab\xef\xbf\xbd", true},                       // not a UTF-8 byte
      {"\"\\udc00\"", "\xef\xbf\xbd", true},                         // a lone low surrogate
      {"\"x\\ud800y\"", "x\xef\xbf\xbdy", true},                       // a high one with no pair
      {"\"\xe7\xbe\"", "\xef\xbf\xbd\xef\xbf\xbd", true},              // cut inside a character
      {"\"\\ud83d\\udc11 \\\" \\\\\"", "\xf0\x9f\x90\x91 \" \\", false},  // a good pair and escapes
      {"\"\xef\xbf\xbd\"", "\xef\xbf\xbd", false},                      // U+FFFD itself is fine
  };
  const fs::path file = dir.Path() / "prefs.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.nick));
    for (const auto& old : BrokenCopies(dir.Path())) fs::remove(old);
    const std::string bytes = R"({"version": 1, "values": {"maxPassLevelId2": 3, "nick": )" + c.nick +
                              R"(, "systemLanguage": "English"}})";
    WriteFile(file, bytes);
    eng::Log::ClearRecent();

    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    EXPECT_EQ(Prefs::GetInt("maxPassLevelId2", 0), 3);
    EXPECT_EQ(Prefs::GetString("systemLanguage"), "English");
    EXPECT_EQ(Prefs::GetString("nick"), c.readAs);
    EXPECT_EQ(eng::Log::Contains("malformed character(s), read as U+FFFD"), c.repaired);
    const auto copies = BrokenCopies(dir.Path());
    ASSERT_EQ(copies.size(), c.repaired ? 1u : 0u);
    if (c.repaired) {
      EXPECT_EQ(ReadFile(copies[0]), bytes);
    }
    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    EXPECT_EQ(Prefs::GetInt("maxPassLevelId2", 0), 3);
    EXPECT_EQ(Prefs::GetString("nick"), c.readAs);
  }
}

// A lock file that is a link must not make the game create or lock a file outside its folder.
TEST_F(PrefsTest, ALockFileThatIsALinkIsNotFollowed) {
  TempDir elsewhere;
  const fs::path target = elsewhere.Path() / "planted";
  fs::remove(dir.Path() / "prefs.json.lock");
  fs::create_symlink(target, dir.Path() / "prefs.json.lock");
  Prefs::SetInt("maxPassLevelId2", 4);
  Prefs::Flush();
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
  EXPECT_EQ(fs::symlink_status(dir.Path() / "prefs.json.lock").type(), fs::file_type::regular);
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetInt("maxPassLevelId2", 0), 4);
}

TEST(PrefsDefault, EnvironmentFolderWins) {
  TempDir dir;
  fs::path nested = dir.Path() / "a" / "b";
  ASSERT_EQ(setenv(Prefs::kDirEnvVar, nested.c_str(), 1), 0);
  EXPECT_TRUE(Prefs::OpenDefault());
  unsetenv(Prefs::kDirEnvVar);
  EXPECT_EQ(Prefs::FilePath(), (nested / "prefs.json").string());
  Prefs::SetInt("lastEnterYear", 2024);
  EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));
}

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { was_ ? setenv(name_, was_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

}  // namespace

TEST(PrefsDefault, FolderFollowsXdgAndNeverTheRootOrTheWorkingFolder) {
  struct Case {
    const char* what;
    const char* xdg;
    const char* home;
    const char* want;  // empty: no folder at all
  };
  const Case cases[] = {
      {"an absolute XDG_DATA_HOME", "/data/me", "/home/me", "/data/me/Sheepish/Sheepish"},
      {"unset", nullptr, "/home/me", "/home/me/.local/share/Sheepish/Sheepish"},
      {"empty", "", "/home/me", "/home/me/.local/share/Sheepish/Sheepish"},
      {"relative", "share", "/home/me", "/home/me/.local/share/Sheepish/Sheepish"},
      {"relative with a dot", "./x", "/home/me", "/home/me/.local/share/Sheepish/Sheepish"},
  };
  ScopedEnv noOverride(Prefs::kDirEnvVar, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Prefs::DefaultDir(), c.want);
  }
  // With HOME empty or relative too, the account's own home folder is used, never "" or ".".
  for (const char* home : {"", "relative"}) {
    ScopedEnv xdg("XDG_DATA_HOME", "");
    ScopedEnv noHome("HOME", home);
    const fs::path dir = Prefs::DefaultDir();
    if (!dir.empty()) {
      EXPECT_TRUE(dir.is_absolute()) << dir;
      EXPECT_EQ(dir.filename(), "Sheepish");
    }
  }
}

TEST(PrefsDefault, FoldersItMakesAndItsFilesAreTheOwnersOnly) {
  TempDir dir;
  const fs::path nested = dir.Path() / "a" / "b";
  const mode_t was = ::umask(022);  // the usual umask, which would leave folders 0755
  ASSERT_TRUE(Prefs::Open(nested.string()));
  Prefs::SetInt("lastEnterYear", 2024);
  Prefs::Flush();
  ::umask(was);
  const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(dir.Path() / "a"), fs::perms::owner_all);
  EXPECT_EQ(mode(nested), fs::perms::owner_all);
  EXPECT_EQ(mode(nested / "prefs.json"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(mode(nested / "prefs.json.lock"), fs::perms::owner_read | fs::perms::owner_write);
}

namespace {

// What another copy of the game does to the file: a whole new file renamed into place.
void WriteLikeAnotherCopy(const fs::path& dir, const nlohmann::json& values) {
  const fs::path tmp = dir / "prefs.json.tmp-other";
  WriteFile(tmp, nlohmann::json{{"version", 1}, {"values", values}}.dump());
  fs::rename(tmp, dir / "prefs.json");
}

nlohmann::json FileValues(const fs::path& dir) {
  return nlohmann::json::parse(ReadFile(dir / "prefs.json")).at("values");
}

}  // namespace

// Two copies of the game on one folder: each change re-reads the file under the lock, so what
// the other copy wrote since survives, and the last writer of a key wins.
TEST_F(PrefsTest, AnotherCopysChangesSurviveOurNextWrite) {
  struct Case {
    const char* name;
    nlohmann::json theirs;                // the file after the other copy's write
    std::function<void()> ours;           // then this copy changes something
    nlohmann::json expected;              // the file afterwards
  } cases[] = {
      {"their new key stays", {{"mine", 1}, {"theirs", 5}}, [] { Prefs::SetInt("level", 3); },
       {{"mine", 1}, {"theirs", 5}, {"level", 3}}},
      {"their delete stays deleted", nlohmann::json::object(), [] { Prefs::SetInt("level", 3); },
       {{"level", 3}}},
      {"last writer of a key wins", {{"mine", 9}}, [] { Prefs::SetInt("mine", 2); }, {{"mine", 2}}},
      {"setting the value we last saw still writes it", {{"mine", 9}}, [] { Prefs::SetInt("mine", 1); },
       {{"mine", 1}}},
      {"deleting a key we never saw deletes theirs", {{"mine", 1}, {"theirs", 5}},
       [] { Prefs::DeleteKey("theirs"); }, {{"mine", 1}}},
      {"delete all clears theirs too", {{"mine", 1}, {"theirs", 5}}, [] { Prefs::DeleteAll(); },
       nlohmann::json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLikeAnotherCopy(dir.Path(), {{"mine", 1}});
    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    WriteLikeAnotherCopy(dir.Path(), c.theirs);
    c.ours();
    EXPECT_EQ(FileValues(dir.Path()), c.expected);
    for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(Prefs::GetInt(key, -7), value.get<int>()) << key;
  }
}

// A write that fails (here every temporary name is taken by a folder) loses nothing: the change
// waits in memory and the next flush that can write puts it on disk.
TEST_F(PrefsTest, AFailedWriteKeepsTheChangeForTheNextFlush) {
  Prefs::SetInt("maxPassLevelId2", 2);
  Prefs::Flush();
  const std::string base = (dir.Path() / "prefs.json.tmp-").string() + std::to_string(getpid());
  std::vector<fs::path> squatters{base};
  for (int n = 1; n < 8; ++n) squatters.push_back(base + "-" + std::to_string(n));
  for (const auto& path : squatters) fs::create_directory(path);
  eng::Log::ClearRecent();
  Prefs::SetInt("maxPassLevelId2", 7);
  Prefs::Flush();
  EXPECT_TRUE(eng::Log::Contains("prefs: cannot write"));
  EXPECT_EQ(FileValues(dir.Path()), (nlohmann::json{{"maxPassLevelId2", 2}}));
  EXPECT_EQ(Prefs::GetInt("maxPassLevelId2"), 7);

  for (const auto& path : squatters) fs::remove(path);
  Prefs::Flush();
  EXPECT_EQ(FileValues(dir.Path()), (nlohmann::json{{"maxPassLevelId2", 7}}));
}

// A file far past anything the game writes is set aside rather than read; and a file that no
// other copy has touched is not read again for each save.
TEST_F(PrefsTest, AHugeFileIsRefusedAndAFileUnchangedIsNotReadAgain) {
  const fs::path file = dir.Path() / "prefs.json";
  WriteFile(file, R"({"version": 1, "values": {"pad": ")" + std::string(5 << 20, 'p') + R"("}})");
  eng::Log::ClearRecent();
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_FALSE(Prefs::HasKey("pad"));
  EXPECT_TRUE(eng::Log::Contains("larger than"));
  EXPECT_EQ(BrokenCopies(dir.Path()).size(), 1u);

  Prefs::SetInt("a", 1);
  Prefs::Flush();
  // Rewritten in place with the same size and time: only a re-read would find "b".
  const std::string ours = ReadFile(file);
  std::string planted = ours;
  const size_t at = planted.find("\"a\"");
  ASSERT_NE(at, std::string::npos);
  planted[at + 1] = 'b';
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  { std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << planted; }
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  Prefs::SetInt("c", 2);
  Prefs::Flush();
  EXPECT_EQ(FileValues(dir.Path()), (nlohmann::json{{"a", 1}, {"c", 2}}));
}

// A key the game declares growing keeps the larger value another copy wrote since this one read
// the file; this copy may still lower its own value, and other keys keep last-writer-wins.
TEST_F(PrefsTest, AGrowingKeyIsNeverLoweredByAnotherCopysStaleView) {
  Prefs::SetGrowingKeys({"maxPassLevelId2", "maxPassLevelId1"});
  struct Case {
    const char* name;
    nlohmann::json theirs;       // the file after the other copy's write; nullptr: no write
    std::function<void()> ours;  // then this copy changes something
    nlohmann::json expected;     // the file afterwards
  } cases[] = {
      {"their higher level stays", {{"maxPassLevelId2", 20}}, [] { Prefs::SetInt("maxPassLevelId2", 5); },
       {{"maxPassLevelId2", 20}}},
      {"our higher level goes in", {{"maxPassLevelId2", 4}}, [] { Prefs::SetInt("maxPassLevelId2", 5); },
       {{"maxPassLevelId2", 5}}},
      {"their level where we had none", {{"maxPassLevelId1", 3}, {"maxPassLevelId2", 1}},
       [] { Prefs::SetInt("maxPassLevelId1", 1); }, {{"maxPassLevelId1", 3}, {"maxPassLevelId2", 1}}},
      {"a key not declared: last writer wins", {{"maxPassLevelId2", 1}, {"SoundVexo", 2}},
       [] { Prefs::SetInt("SoundVexo", 1); }, {{"maxPassLevelId2", 1}, {"SoundVexo", 1}}},
      {"lowering our own, file untouched", nullptr, [] { Prefs::SetInt("maxPassLevelId2", 0); },
       {{"maxPassLevelId2", 0}}},
      {"delete all still clears", {{"maxPassLevelId2", 20}}, [] { Prefs::DeleteAll(); }, nlohmann::json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLikeAnotherCopy(dir.Path(), {{"maxPassLevelId2", 1}});
    ASSERT_TRUE(Prefs::Open(dir.Path().string()));
    if (!c.theirs.is_null()) WriteLikeAnotherCopy(dir.Path(), c.theirs);
    c.ours();
    Prefs::Flush();
    EXPECT_EQ(FileValues(dir.Path()), c.expected);
    for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(Prefs::GetInt(key, -7), value.get<int>()) << key;
  }
  Prefs::SetGrowingKeys({});
}

namespace {

// One copy of the game on `dir`: opens the store when started, waits for `go`, then clears
// levels `from`..`to` as GameCtrl does (a level goes in only when it beats what this copy
// knows) and exits.
[[noreturn]] void ClearLevels(const fs::path& dir, int from, int to, int go) {
  eng::Log::SetEnabled(false);
  Prefs::SetGrowingKeys({"maxPassLevelId2"});
  Prefs::Open(dir.string());
  char byte = 0;
  if (read(go, &byte, 1) != 1) _exit(2);
  for (int level = from; level <= to; ++level) {
    if (Prefs::GetInt("maxPassLevelId2", 0) < level) {
      Prefs::SetInt("maxPassLevelId2", level);
      Prefs::Flush();
    }
  }
  _exit(0);
}

int LevelOnDisk(const fs::path& dir) {
  const std::string bytes = ReadFile(dir / "prefs.json");
  const auto doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_object() || !doc.contains("values")) return 0;
  return doc["values"].value("maxPassLevelId2", 0);
}

}  // namespace

// Copy A plays the campaign to level 20 while copy B, opened on the same folder before A got
// anywhere, wins levels 1-5: in either order or at once, the furthest level on disk never
// goes down, as an observer polling the file sees.
TEST(PrefsTwoCopies, TheFurthestLevelNeverGoesDown) {
  enum Order { AThenB, BThenA, Together };
  for (int round = 0; round < 12; ++round) {
    const Order order = static_cast<Order>(round % 3);
    SCOPED_TRACE("round " + std::to_string(round) + " order " + std::to_string(order));
    TempDir dir;
    int goA[2], goB[2];
    ASSERT_EQ(pipe(goA), 0);
    ASSERT_EQ(pipe(goB), 0);
    const pid_t a = fork();
    ASSERT_GE(a, 0);
    if (a == 0) ClearLevels(dir.Path(), 1, 20, goA[0]);
    const pid_t b = fork();
    ASSERT_GE(b, 0);
    if (b == 0) ClearLevels(dir.Path(), 1, 5, goB[0]);
    close(goA[0]);
    close(goB[0]);

    int seen = 0, lowest = INT_MAX;
    auto watch = [&](pid_t child) {
      int status = 0;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      pid_t done = 0;
      while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        const int now = LevelOnDisk(dir.Path());
        if (now < seen) lowest = std::min(lowest, now);
        seen = std::max(seen, now);
      }
      if (done == 0) kill(child, SIGKILL), waitpid(child, &status, 0);
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    auto start = [](int fds[2]) { return write(fds[1], "g", 1) == 1; };
    bool ok = true;
    if (order == AThenB) {
      ok = start(goA) && watch(a) && start(goB) && watch(b);
    } else if (order == BThenA) {
      ok = start(goB) && watch(b) && start(goA) && watch(a);
    } else {
      ok = start(goA) && start(goB);
      ok = watch(a) && ok;
      ok = watch(b) && ok;
    }
    close(goA[1]);
    close(goB[1]);
    ASSERT_TRUE(ok);
    EXPECT_EQ(lowest, INT_MAX) << "the file went from " << seen << " down to " << lowest;
    EXPECT_EQ(LevelOnDisk(dir.Path()), 20);
  }
}

namespace {

// Writes its own keys one change at a time, as fast as it can, starting when `go` opens.
[[noreturn]] void WriteOwnKeys(const fs::path& dir, char tag, int go) {
  eng::Log::SetEnabled(false);
  Prefs::Open(dir.string());
  char byte = 0;
  if (read(go, &byte, 1) != 1) _exit(2);
  for (int n = 0; n < 60; ++n) {
    Prefs::SetInt(std::string(1, tag) + std::to_string(n), n);
    Prefs::SetInt("shared", n);
  }
  Prefs::Flush();  // _exit skips the flush at exit
  _exit(0);
}

}  // namespace

TEST(PrefsTwoCopies, ConcurrentWritersLoseNoKey) {
  TempDir dir;
  int goFds[2];
  ASSERT_EQ(pipe(goFds), 0);
  std::vector<pid_t> children;
  for (char tag : {'a', 'b'}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteOwnKeys(dir.Path(), tag, goFds[0]);
    children.push_back(child);
  }
  ASSERT_EQ(write(goFds[1], "gg", 2), 2);
  close(goFds[0]);
  close(goFds[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  eng::Log::ClearRecent();
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  for (char tag : {'a', 'b'}) {
    for (int n = 0; n < 60; ++n) {
      const std::string key = std::string(1, tag) + std::to_string(n);
      EXPECT_EQ(Prefs::GetInt(key, -1), n) << key;
    }
  }
  EXPECT_EQ(Prefs::GetInt("shared", -1), 59);
  EXPECT_FALSE(eng::Log::Contains("prefs:"));
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.json.tmp")) << entry.path();
}

namespace {

// Large enough that a write spans several syscalls' worth of page cache.
std::string Blob(int n) { return std::to_string(n) + ":" + std::string(8192, static_cast<char>('a' + n % 26)); }

// `ready` is written once the store is open, so the parent's random delay counts from the
// start of the writing loop however slow the child is to get going (sanitizers, a busy CI).
[[noreturn]] void WriteForever(const fs::path& dir, int ready) {
  eng::Log::SetEnabled(false);
  Prefs::Open(dir.string());
  char go = 1;
  if (write(ready, &go, 1) != 1) _exit(2);
  for (int n = Prefs::GetInt("counter", 0) + 1; n < 100000000; ++n) {
    Prefs::SetString("blob", Blob(n));
    Prefs::SetInt("counter", n);
  }
  _exit(0);
}

}  // namespace

TEST(PrefsCrash, KillDuringWritesLeavesOldOrNew) {
  TempDir dir;
  const fs::path file = dir.Path() / "prefs.json";
  std::mt19937 rng(20240611);
  // Kills land up to this long after the child starts writing; the bound grows after each round
  // that ended before a write landed, so a slow disk (fsync under load) still gets kills inside
  // its writes.
  int maxDelayUs = 5000;
  int previous = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(dir.Path(), pipeFds[1]);
    char go = 0;
    ASSERT_EQ(read(pipeFds[0], &go, 1), 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxDelayUs)(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    if (!fs::exists(file)) {
      ASSERT_EQ(previous, 0) << "file vanished after it had been written";
      maxDelayUs = std::min(maxDelayUs * 2, 500000);
      continue;
    }
    nlohmann::json doc;
    ASSERT_NO_THROW(doc = nlohmann::json::parse(ReadFile(file)));
    const auto& values = doc.at("values");
    int counter = values.value("counter", 0);
    EXPECT_GE(counter, previous);
    // The blob is written first, so it is of this step or the next one.
    std::string blob = values.at("blob").get<std::string>();
    EXPECT_TRUE(blob == Blob(counter) || blob == Blob(counter + 1)) << blob.substr(0, 12);
    if (counter == previous) maxDelayUs = std::min(maxDelayUs * 2, 500000);
    previous = counter;
  }
  // Kills that all land before the first write would prove nothing. With fsync on a real
  // disk a step takes a few ms, so most kills land inside a write, which is the point.
  EXPECT_GT(previous, 0);
}

namespace {

int FileInt(const fs::path& dir, const char* key) {
  if (!fs::exists(dir / "prefs.json")) return -1;
  return FileValues(dir).value(key, -1);
}

}  // namespace

// A change after a quiet spell lands at once; the burst behind it waits for one write, which
// Flush makes at once and FlushIfDue once the gap has passed.
TEST_F(PrefsTest, ChangesCloseTogetherShareOneWrite) {
  Prefs::SetInt("first", 1);
  EXPECT_EQ(FileInt(dir.Path(), "first"), 1);
  for (int n = 0; n < 20; ++n) Prefs::SetInt("burst", n);
  Prefs::DeleteKey("first");
  EXPECT_EQ(FileInt(dir.Path(), "burst"), -1) << "a change right behind a write waits";
  EXPECT_EQ(Prefs::GetInt("burst"), 19) << "and still reads back at once";
  Prefs::FlushIfDue();
  EXPECT_EQ(FileInt(dir.Path(), "burst"), -1);
  Prefs::Flush();
  EXPECT_EQ(FileInt(dir.Path(), "burst"), 19);
  EXPECT_EQ(FileInt(dir.Path(), "first"), -1);

  Prefs::SetInt("later", 2);
  EXPECT_EQ(FileInt(dir.Path(), "later"), -1);
  usleep(600 * 1000);
  Prefs::FlushIfDue();
  EXPECT_EQ(FileInt(dir.Path(), "later"), 2);

  // Reopening, even another folder, first writes what the old one still owed.
  Prefs::SetInt("owed", 3);
  TempDir other;
  ASSERT_TRUE(Prefs::Open(other.Path().string()));
  EXPECT_EQ(FileInt(dir.Path(), "owed"), 3);
  EXPECT_FALSE(fs::exists(other.Path() / "prefs.json"));
}

// Whatever the game sets before a normal exit is on disk afterwards, batched or not.
TEST(PrefsExit, WaitingChangesLandAtExit) {
  TempDir dir;
  // fork copies only this thread: a web worker an earlier test left running would be a dead
  // thread in the child, whose state its exit cannot tear down. Stopped here, it starts again on
  // the next request.
  eng::Web::Shutdown();
  eng::Web::Start();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::Log::SetEnabled(false);
    Prefs::Open(dir.Path().string());
    for (int n = 0; n < 10; ++n) Prefs::SetInt("k" + std::to_string(n), n);
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(FileInt(dir.Path(), ("k" + std::to_string(n)).c_str()), n) << n;
}

namespace {

// Plays like the game: a burst of settings, then a result that is flushed and reported.
[[noreturn]] void EarnForever(const fs::path& dir, int report) {
  eng::Log::SetEnabled(false);
  Prefs::Open(dir.string());
  for (int n = Prefs::GetInt("earned", 0) + 1;; ++n) {
    for (int s = 0; s < 5; ++s) Prefs::SetInt("setting" + std::to_string(s), n);
    Prefs::SetInt("earned", n);
    Prefs::Flush();
    if (write(report, &n, sizeof n) != sizeof n) _exit(2);
  }
}

}  // namespace

// Killed at any moment, the file holds every result the game had flushed, and it parses.
TEST(PrefsCrash, KillNeverLosesAFlushedResult) {
  TempDir dir;
  std::mt19937 rng(20261225);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      EarnForever(dir.Path(), fds[1]);
    }
    close(fds[1]);
    int reported = 0, n = 0;
    ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
    reported = n;
    usleep(static_cast<useconds_t>(delayUs(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports already in the pipe were flushed before they were sent.
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported = n;
    close(fds[0]);
    nlohmann::json values;
    ASSERT_NO_THROW(values = FileValues(dir.Path()));
    EXPECT_GE(values.value("earned", 0), reported);
  }
}
