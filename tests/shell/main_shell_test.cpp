/*
 * Checks the parts of Main that turn settings into behaviour: channel names into enum values, a
 * numeric identifier that outlives a restart, and the document address that each channel opens.
 * The identifier test runs on a real preferences store in a temporary directory. The document test
 * fills UConst fields and environment variables, calls Main through member pointers and reads the
 * outcome from the recent log. Those settings belong to the whole process, so it clears them again
 * at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/UConst.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "shell/Main.hpp"

// A name counts only when it matches character for character: "taptap" and "Pelto " with its
// trailing space both give None. "AppleStore" gives None as well, although the enum has that
// value.
TEST(MainChannel, JavaNamesMatchExactly) {
  struct Case {
    const char* name;
    EChannelType channel;
  } cases[] = {
      {"GooglePlay", EChannelType::GooglePlay}, {"Pelto", EChannelType::Pelto},   {"CoolApk", EChannelType::CoolApk},
      {"GamePelto", EChannelType::GamePelto},   {"WDJ", EChannelType::WDJ},       {"TapTap", EChannelType::TapTap},
      {"Game7723", EChannelType::Game7723},     {"CCZS", EChannelType::CCZS},     {"TapIO", EChannelType::TapIO},
      {"MoMoYu", EChannelType::MoMoYu},         {"AppleStore", EChannelType::None}, {"taptap", EChannelType::None},
      {"Pelto ", EChannelType::None},           {"", EChannelType::None},          {"None", EChannelType::None},
  };
  for (const auto& c : cases) EXPECT_EQ(Main::ChannelFromName(c.name), c.channel) << c.name;
}

class MainUtidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs at the same time from sharing a directory; anything an earlier
    // process with this id left behind is removed first.
    dir_ = std::filesystem::temp_directory_path() / ("sheepish-utid-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Prefs::Open(dir_.string()));
  }
  void TearDown() override {
    eng::Prefs::DeleteAll();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(MainUtidTest, CreatedOnceAndKeptAcrossRestarts) {
  std::string first;
  {
    // This engine and its Main are gone at the end of the block, so the second Main can only get
    // the identifier from the preferences.
    eng::Engine engine;
    Main* shell = engine.CreateRoot("Shell")->AddComponent<Main>();
    shell->InitUtid();
    first = shell->utid;
  }
  // Milliseconds (13 digits today) then 0..999 without leading zeros.
  ASSERT_GE(first.size(), 14u);
  ASSERT_LE(first.size(), 16u);
  EXPECT_EQ(first.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(eng::Prefs::GetString(UConst::Key_UTID), first);

  ASSERT_TRUE(eng::Prefs::Open(dir_.string()));  // a restart reads the file again
  eng::Engine engine;
  Main* shell = engine.CreateRoot("Shell")->AddComponent<Main>();
  shell->InitUtid();
  EXPECT_EQ(shell->utid, first);

  // MakeUtid joins the digits of both numbers without padding: 1700000000123 with 7 gives 14
  // digits, with 999 it gives 16, hence the bounds above.
  EXPECT_EQ(Main::MakeUtid(1700000000123LL, 0), "17000000001230");
  EXPECT_EQ(Main::MakeUtid(1700000000123LL, 7), "17000000001237");
  EXPECT_EQ(Main::MakeUtid(1700000000123LL, 999), "1700000000123999");
}

TEST(MainDocuments, EachOpensItsSettingByChannel) {
  eng::Engine engine;
  Main* shell = engine.CreateRoot("Shell")->AddComponent<Main>();
  UConst::PrivacyUrl = "https://a.example/privacy";
  UConst::PrivacyUrl_Google = "https://a.example/store-privacy";
  UConst::UserAgreementUrl = "";
  setenv("SHEEPISH_GAME_PRIVACY_URL", "https://a.example/game-privacy", 1);
  setenv("SHEEPISH_GAME_USER_AGREEMENT_URL", "https://a.example/game-terms", 1);
  struct Case {
    EChannelType channel;
    void (Main::*open)();
    const char* opened;  // null: nothing set, a diagnostic
  } cases[] = {
      {EChannelType::Pelto, &Main::OpenPrivacy, "https://a.example/privacy"},
      {EChannelType::TapTap, &Main::OpenPrivacy, "https://a.example/privacy"},
      {EChannelType::GooglePlay, &Main::OpenPrivacy, "https://a.example/store-privacy"},
      {EChannelType::AppleStore, &Main::OpenPrivacy, "https://a.example/store-privacy"},
      {EChannelType::Pelto, &Main::OpenGamePrivacy, "https://a.example/game-privacy"},
      {EChannelType::Pelto, &Main::OpenGameUserAgreement, "https://a.example/game-terms"},
      {EChannelType::Pelto, &Main::OpenUserAgreement, nullptr},
  };
  for (const auto& c : cases) {
    // Two cases in a row open the same address, so a line left from the first would satisfy the
    // second.
    eng::Log::ClearRecent();
    shell->channelType = c.channel;
    (shell->*c.open)();
    if (c.opened)
      EXPECT_TRUE(eng::Log::Contains(std::string("open url (headless, not opened): ") + c.opened)) << c.opened;
    else
      EXPECT_TRUE(eng::Log::Contains("no address set for userAgreementUrl"));
  }
  unsetenv("SHEEPISH_GAME_PRIVACY_URL");
  unsetenv("SHEEPISH_GAME_USER_AGREEMENT_URL");
  UConst::PrivacyUrl.clear();
  UConst::PrivacyUrl_Google.clear();
}
