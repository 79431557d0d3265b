// The SDK settings record: shipped empty, filled from the user's settings file and the
// environment, and no key or token of them ever reaches the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/Log.hpp"
#include "sdk/SDKDataV2.hpp"
#include "support/sdk_fixture.hpp"

namespace {

using sdktest::SdkTest;

// Gives each test an empty settings directory and a log without remembered secrets or lines. The
// log's state and the environment belong to the whole process, so what a test leaves there would
// change the results of later ones.
class SdkSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("sheepish-sdk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    eng::Log::ClearSecrets();
    eng::Log::ClearRecent();
  }
  void TearDown() override {
    ::unsetenv("SHEEPISH_SDK_tapClientToken");
    ::unsetenv("SHEEPISH_SDK_tapAdnMediaId");
    std::filesystem::remove_all(dir_);
    eng::Log::ClearSecrets();
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load reads it.
  void WriteUserFile(const std::string& text) { std::ofstream(dir_ / SDKDataV2::kResource) << text; }
  std::filesystem::path dir_;
};

TEST_F(SdkSettingsTest, ShippedRecordHoldsNoKeyTokenOrId) {
  SDKDataV2 d = SDKDataV2::Load("");
  for (const std::string* v : {&d.umAndroidKey, &d.umIOSKey, &d.peltoGameId, &d.tapClientId, &d.tapClientToken,
                               &d.topOnAndroidAppId, &d.topOnAndroidAppKey, &d.topOnAndroidInterPlacementId,
                               &d.topOnAndroidRewardVideoPlacementId, &d.topOnIOSAppKey, &d.admobAndroidAppID,
                               &d.tapAdnMediaKey})
    EXPECT_TRUE(v->empty()) << *v;
  // The media id is an integer, so it can't join the string loop above; zero is its unset value.
  EXPECT_EQ(d.tapAdnMediaId, 0);
  EXPECT_FALSE(eng::Log::Contains("SDK settings")) << "the shipped record reads cleanly";
}

TEST_F(SdkSettingsTest, UserFileThenEnvironmentAndSecretsAreMasked) {
  // The last two entries are faulty on purpose: an unknown name and a string where an integer
  // belongs. Each is only reported in the log, and the valid settings beside them still apply.
  WriteUserFile(R"({"topOnAndroidAppId": "app-42", "topOnAndroidAppKey": "k3y-from-file",
                    "tapClientToken": "tok-file", "tapAdnMediaId": 7, "colour": "red", "appOri": "x"})");
  ::setenv("SHEEPISH_SDK_tapClientToken", "tok-from-env", 1);
  ::setenv("SHEEPISH_SDK_tapAdnMediaId", "12", 1);
  // The layers are applied in order, so tapAdnMediaId goes from 7 in the file to 12 from the
  // environment, while the TopOn values, set only in the file, stay as written there.
  SDKDataV2 d = SDKDataV2::Load(dir_.string());
  EXPECT_EQ(d.topOnAndroidAppId, "app-42");
  EXPECT_EQ(d.topOnAndroidAppKey, "k3y-from-file");
  EXPECT_EQ(d.tapClientToken, "tok-from-env") << "the environment wins";
  EXPECT_EQ(d.tapAdnMediaId, 12);
  EXPECT_TRUE(eng::Log::Contains("user SDKDataV2.json: unknown setting 'colour'"));
  EXPECT_TRUE(eng::Log::Contains("setting 'appOri': expected an integer"));
  // Load has registered the secrets by now. The token from the file is masked too, although the
  // environment replaced it, and the app id stays readable because it is not treated as a secret.
  eng::Log::Info("key k3y-from-file token tok-from-env old tok-file id app-42");
  EXPECT_TRUE(eng::Log::Contains("key *** token *** old *** id app-42"));
}

// The whole start-up of the ad SDK with real values: none of the secrets shows in any line.
TEST_F(SdkTest, StartingTheAdSdkLogsTheIdsButNeverTheKey) {
  ::setenv("SHEEPISH_SDK_topOnAndroidAppKey", "k3y-start", 1);
  ::setenv("SHEEPISH_SDK_topOnAndroidAppId", "app-start", 1);
  Start(false, true, false);  // the record is read on first use, here
  Seconds(0.5);
  ::unsetenv("SHEEPISH_SDK_topOnAndroidAppKey");
  ::unsetenv("SHEEPISH_SDK_topOnAndroidAppId");
  // Shows that the real key reached the adapter; without this, its absence from the log would
  // prove nothing.
  EXPECT_EQ(topOnSDK->appKey, "k3y-start");
  EXPECT_TRUE(eng::Log::Contains("TopOn appId : app-start"));
  EXPECT_TRUE(eng::Log::Contains("Developer Develop callback SDK initSuccess"));
  for (const auto& line : eng::Log::Recent()) EXPECT_EQ(line.find("k3y-start"), std::string::npos) << line;
  // Drops the masks registered by this start, since they would otherwise go on altering log lines
  // in later tests.
  eng::Log::ClearSecrets();
}

}  // namespace
