#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"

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
      "{\"version\": 1, \"values\": [1]}",                    // values not an object
      "{\"version\": 1, \"values\": {\"a\": 1.5}}",           // float
      "{\"version\": 1, \"values\": {\"a\": true}}",          // bool
      "{\"version\": 1, \"values\": {\"a\": {\"b\": 1}}}",    // nested
      "{\"version\": 1, \"values\": {\"a\": 4294967296}}",    // does not fit an int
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

TEST_F(PrefsTest, UnreadableEntryIsMovedAsideToo) {
  fs::create_directory(dir.Path() / "prefs.json");
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(BrokenCopies(dir.Path()).size(), 1u);
  Prefs::SetString("systemLanguage", "Chinese");
  ASSERT_TRUE(Prefs::Open(dir.Path().string()));
  EXPECT_EQ(Prefs::GetString("systemLanguage"), "Chinese");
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
  std::uniform_int_distribution<int> delayUs(0, 5000);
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
    usleep(static_cast<useconds_t>(delayUs(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    if (!fs::exists(file)) {
      ASSERT_EQ(previous, 0) << "file vanished after it had been written";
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
    previous = counter;
  }
  // Kills that all land before the first write would prove nothing. With fsync on a real
  // disk a step takes a few ms, so most kills land inside a write, which is the point.
  EXPECT_GT(previous, 0);
}
