#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/Log.hpp"
#include "shell/ShellSettings.hpp"
#include "support/data_dir_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// The debug switch the shell applies: the settings file's isDebug beats the layout's value
// (the shipped file turns it off), a file that names none or names it wrongly leaves the
// layout's, and --verbose turns it on whatever either says.
TEST(ShellSettingsTest, DebugSwitchFollowsTheSettingsFileThenTheLayoutAndVerboseWins) {
  struct Case {
    const char* what;
    const char* file;  // settings.json's text; null: no file
    bool layout;
    bool want;
  };
  const Case cases[] = {
      {"the shipped off", R"({"isDebug": false})", true, false},
      {"on in the file", R"({"isDebug": true})", false, true},
      {"not named: the layout's", R"({"channel": ""})", true, true},
      {"not named: the layout's off", R"({"channel": ""})", false, false},
      {"not a bool: the layout's", R"({"isDebug": "no"})", true, true},
      {"no file: the layout's", nullptr, true, true},
  };
  const fs::path dir = fs::temp_directory_path() / ("sheepish-settings-" + std::to_string(::getpid()));
  const bool wasVerbose = eng::Log::Verbose();
  eng::Log::SetVerbose(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.file) std::ofstream(dir / "settings.json") << c.file;
    testsupport::ScopedDataDir data(dir);
    EXPECT_EQ(shell_settings::IsDebug(c.layout), c.want);
    eng::Log::SetVerbose(true);
    EXPECT_TRUE(shell_settings::IsDebug(c.layout)) << "--verbose";
    eng::Log::SetVerbose(false);
  }
  eng::Log::SetVerbose(wasVerbose);
  fs::remove_all(dir);
}

}  // namespace
