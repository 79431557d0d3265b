#pragma once
// The settings record of the SDK layer: ids, keys and app identifiers of every SDK. The shipped
// record (data/SDKDataV2.json) holds them all empty; real values come from the user's settings
// file in the preference folder (SDKDataV2.json beside the preferences) or from environment
// variables named SHEEPISH_SDK_<field> ("SHEEPISH_SDK_topOnAndroidAppKey"), never from code.
// Keys and tokens are handed to the log's secret list as they are read, so no line shows them.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct SDKDataV2 {
  std::string appName;
  int appOri = 0;
  std::string umAndroidKey, umIOSKey;
  std::string peltoGameId;
  std::string tapClientId, tapClientToken, tapServerUrl;
  std::string topOnAndroidAppId, topOnAndroidAppKey, topOnAndroidInterPlacementId,
      topOnAndroidRewardVideoPlacementId;
  std::string topOnIOSAppId, topOnIOSAppKey, topOnIOSInterPlacementId, topOnIOSRewardVideoPlacementId;
  std::string admobAndroidAppID, admobAndroidBannerID, admobAndroidInterstitialID, admobAndroidRewardVideoID,
      admobAndroidNatieID;
  std::string admobIOSAppID, admobIOSBannerID, admobIOSInterstitialID, admobIOSRewardVideoID, admobIOSNatieID;
  int tapAdnMediaId = 0;
  std::string tapAdnMediaKey;
  int tapAdnRewardId = 0, tapAdnSplashId = 0, tapAdnInterId = 0;

  static constexpr const char* kResource = "SDKDataV2.json";
  static constexpr const char* kEnvPrefix = "SHEEPISH_SDK_";

  // Reads one layer of values over this record. Unknown keys and values of the wrong type are
  // errors (returned, naming `source` and the key); the known keys are applied either way.
  std::vector<std::string> Apply(const nlohmann::json& values, const std::string& source);
  // The environment layer: every SHEEPISH_SDK_<field> that is set.
  void ApplyEnvironment();
  // Every key and token of the record (never ids) goes on the log's secret list.
  void MaskSecrets() const;

  // The shipped record, then the user's settings file in `prefDir` (may be empty: none), then the
  // environment. Problems are written to the log, without values.
  static SDKDataV2 Load(const std::string& prefDir);
  static bool IsSecretField(const std::string& key);
};
