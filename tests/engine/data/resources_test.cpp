/*
 * Checks how Resources finds, reads and caches files under a data folder, and how it turns away
 * paths that leave it. The fixture builds a small folder on disk for each test and points
 * Resources at it, so tests can plant, change or omit real files and compare results. Failures are
 * judged twice, by the empty result and by the recent lines in the shared Log, which is why setup
 * and the refusal loop clear that log first. The last test stands apart from the fixture and
 * checks only how the folder itself is chosen.
 */
#include "engine/data/Resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/Log.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;
using eng::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the trailing XXXXXX in place, so the pattern must be a writable string,
    // not a literal.
    std::string pattern = (fs::temp_directory_path() / "sheepish-data-XXXXXX").string();
    // The data folder sits one level down, so "outside" files stay in this test's own folder.
    root = fs::path(mkdtemp(pattern.data())) / "data";
    Put("Sound/Jump.wav", "RIFF");
    Put("Sound/Win.ogg", "OggS");
    Put("Sound/Win.wav", "RIFF");
    Put("English", "Start=Start\n");
    Put("GameLevel/LA_1.json", "{\"version\": 1, \"name\": \"LA_1\"}");
    // The colon after "name" is left out on the third line, which is the line the log must report.
    Put("GameLevel/Bad.json", "{\n  \"version\": 1,\n  \"name\" \"x\"\n}");
    // A folder with a sound file's name: it exists on disk but must count neither as found nor as
    // readable.
    fs::create_directories(root / "Sound" / "Folder.ogg");
    dataDir_.Set(root);
    eng::Log::ClearRecent();
  }
  // Removes the parent, which is the folder mkdtemp made, so files planted beside "data" go too.
  void TearDown() override { fs::remove_all(root.parent_path()); }

  void Put(const std::string& rel, const std::string& bytes) {
    // For a bare name such as "English" the parent is root itself, so this also creates the data
    // folder when needed.
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << bytes;
  }

  fs::path root;
  testsupport::ScopedDataDir dataDir_;
};

}  // namespace

TEST_F(ResourcesTest, FindTriesExtensionsInOrder) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> exts;
    std::optional<std::string> found;
  };
  // Sound/Win exists with both endings, so swapping the list swaps the answer. Endings work with
  // or without the dot, and an empty one tries the bare name.
  const Case cases[] = {
      {"Sound/Jump", {".ogg", ".wav"}, "Sound/Jump.wav"},
      {"Sound/Win", {".ogg", ".wav"}, "Sound/Win.ogg"},
      {"Sound/Win", {"wav", "ogg"}, "Sound/Win.wav"},
      {"English", {".txt", ""}, "English"},
      {"Sound/Folder", {".ogg"}, std::nullopt},
      {"Sound/Missing", {".ogg", ".wav"}, std::nullopt},
      {"./Sound//Jump", {".wav"}, "Sound/Jump.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resources::Find(c.name, c.exts), c.found);
  }
}

TEST_F(ResourcesTest, PathsLeavingTheDataFolderAreRefused) {
  // Plant a real file just outside the data folder so a refusal cannot pass by accident.
  std::ofstream(root.parent_path() / "outside.json") << "{}";
  const std::string outside = (root.parent_path() / "outside.json").string();
  // "GameLevel/../LA_1.json" would still resolve inside the data folder, yet it is refused like
  // the others.
  for (const std::string& rel : {std::string("../outside.json"), std::string("GameLevel/../../outside.json"),
                                 std::string("GameLevel/../LA_1.json"), outside, std::string("")}) {
    SCOPED_TRACE(rel);
    // Without this, a refusal logged for an earlier path would satisfy the check for the current
    // one.
    eng::Log::ClearRecent();
    EXPECT_FALSE(Resources::FullPath(rel));
    EXPECT_FALSE(Resources::Exists(rel));
    EXPECT_FALSE(Resources::ReadText(rel));
    EXPECT_EQ(Resources::ReadJson(rel), nullptr);
    EXPECT_TRUE(eng::Log::Contains("refused path"));
  }
  EXPECT_FALSE(Resources::Find("../Sound/Jump", {".wav"}));
  EXPECT_EQ(Resources::FullPath("Sound/Jump.wav"), root / "Sound/Jump.wav");
}

TEST_F(ResourcesTest, CacheServesFirstReadUntilCleared) {
  auto level = Resources::ReadJson("GameLevel/LA_1.json");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->at("name"), "LA_1");
  EXPECT_EQ(Resources::ReadText("English"), "Start=Start\n");

  Put("GameLevel/LA_1.json", "{\"name\": \"changed\"}");
  Put("English", "Start=Go\n");
  // This compares pointers, so it proves the same parsed document is handed back, and the "./"
  // spelling below must reach the same cache entry.
  EXPECT_EQ(Resources::ReadJson("GameLevel/LA_1.json"), level);
  EXPECT_EQ(Resources::ReadJson("./GameLevel/LA_1.json"), level);
  EXPECT_EQ(Resources::ReadText("English"), "Start=Start\n");

  Resources::ClearCache();
  // A document still held by a caller stays usable, with its old content, after the cache is
  // cleared.
  EXPECT_EQ(level->at("name"), "LA_1");
  EXPECT_EQ(Resources::ReadJson("GameLevel/LA_1.json")->at("name"), "changed");
  EXPECT_EQ(Resources::ReadText("English"), "Start=Go\n");
}

TEST_F(ResourcesTest, MissingAndMalformedFilesLogAndGiveNothing) {
  EXPECT_FALSE(Resources::ReadText("GameLevel/None.json"));
  EXPECT_TRUE(eng::Log::Contains("cannot read"));
  EXPECT_FALSE(Resources::ReadText("Sound/Folder.ogg"));

  EXPECT_EQ(Resources::ReadJson("GameLevel/Bad.json"), nullptr);
  EXPECT_TRUE(eng::Log::Contains((root / "GameLevel/Bad.json").string() + ": "));
  EXPECT_TRUE(eng::Log::Contains("line 3,"));
}

// Judged by the names: a file named through the folder's own path, however written, is inside.
TEST_F(ResourcesTest, FilesNamedByTheirOwnPathAreFoundInsideTheDataFolder) {
  const fs::path outer = root.parent_path();
  struct Case {
    fs::path file;
    std::optional<std::string> rel;
  };
  // "data-copy" and "database" both begin with "data", so a plain text prefix test would wrongly
  // accept them. The folder itself is not a file inside it and gives nothing.
  const Case cases[] = {
      {root / "GameLevel/LA_1.json", "GameLevel/LA_1.json"},
      {root / "GameLevel/../GameLevel/./LA_1.json", "GameLevel/LA_1.json"},
      {outer / "data" / "" / "Sound//Jump.wav", "Sound/Jump.wav"},
      {outer / "outside.json", std::nullopt},
      {root / "../data-copy/GameLevel/LA_1.json", std::nullopt},
      {outer / "database/LA_1.json", std::nullopt},
      {root, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    EXPECT_EQ(Resources::InsideDataDir(c.file), c.rel);
  }
}

TEST(ResourcesDataDir, OverrideWinsOverSearch) {
  // The override is returned as given, though the test creates no such folder.
  EXPECT_EQ(Resources::FindDataDir("", "some/where"), fs::path("some/where"));
  fs::path found = Resources::FindDataDir("", "");
  EXPECT_EQ(found.filename(), "data");
}
