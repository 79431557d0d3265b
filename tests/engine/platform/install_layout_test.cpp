/*
 * Checks which folders the game searches for its data and its modules, and in what order. The
 * first test runs a fixed, made-up layout against several executable folders and compares the
 * complete lists, so order and duplicates count. The second takes the layout configured into the
 * running binary and checks it against the real disk.
 */
#include "engine/platform/InstallLayout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The first two paths are relative to the executable's folder: from /opt/x/games,
// ../share/games/sheepish gives /opt/x/share/games/sheepish. The others are absolute.
const InstallLayout kLayout{"../share/games/sheepish", "../lib/sheepish", "/usr/share/games/sheepish",
                            "/usr/lib/sheepish",       "/src/build",      "/src/data"};

TEST(InstallLayoutTest, DataAndModulesAreLookedForBesideTheExecutableFirst) {
  struct Case {
    const char* what;
    fs::path exeDir;
    std::vector<fs::path> data;
    std::vector<fs::path> modules;
  };
  // From /usr/games the relative path lands on /usr/share/games/sheepish, the same as the absolute
  // one, so it is listed once. An empty folder gives nothing to resolve against, which leaves only
  // the absolute install paths.
  const Case cases[] = {
      {"an install elsewhere never sees the source tree",
       "/opt/x/games",
       {"/opt/x/games/data", "/opt/x/share/games/sheepish", "/usr/share/games/sheepish"},
       {"/opt/x/games", "/opt/x/lib/sheepish", "/usr/lib/sheepish"}},
      {"the build tree reads the source data and its own modules",
       "/src/build",
       {"/src/build/data", "/src/share/games/sheepish", "/src/data", "/usr/share/games/sheepish"},
       {"/src/build", "/src/lib/sheepish", "/usr/lib/sheepish"}},
      {"a test binary deeper in the build tree too",
       "/src/build/tests",
       {"/src/build/tests/data", "/src/build/share/games/sheepish", "/src/data", "/usr/share/games/sheepish"},
       {"/src/build/tests", "/src/build/lib/sheepish", "/src/build", "/usr/lib/sheepish"}},
      {"a sibling whose name starts like the build tree is outside it",
       "/src/build-other",
       {"/src/build-other/data", "/src/share/games/sheepish", "/usr/share/games/sheepish"},
       {"/src/build-other", "/src/lib/sheepish", "/usr/lib/sheepish"}},
      {"the installed prefix itself: each folder once",
       "/usr/games",
       {"/usr/games/data", "/usr/share/games/sheepish"},
       {"/usr/games", "/usr/lib/sheepish"}},
      {"an unknown executable falls back to the prefix", "", {"/usr/share/games/sheepish"}, {"/usr/lib/sheepish"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kLayout.DataCandidates(c.exeDir), c.data);
    EXPECT_EQ(kLayout.ModuleCandidates(c.exeDir), c.modules);
  }
}

TEST(InstallLayoutTest, ThisBinaryRunsFromItsBuildTree) {
  // The tests run from the build tree, so they read the source data: the layout the binary was
  // configured with must say so, or every test would look for an install.
  const InstallLayout& built = InstallLayout::Built();
  // An empty result means the executable's folder is unknown, and the build tree check below would
  // then say nothing useful.
  ASSERT_FALSE(ExecutableDir().empty());
  EXPECT_TRUE(built.InBuildTree(ExecutableDir()));
  EXPECT_TRUE(fs::is_directory(built.sourceDataDir));
  EXPECT_EQ(built.dataFromBin, fs::path("../share/games/sheepish"));
}

}  // namespace
}  // namespace eng
