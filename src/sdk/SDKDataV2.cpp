/*
 * Fills the settings record in layers, each written over the one before: the shipped JSON, the
 * user's JSON, then environment variables. One table ties each key to its member and its secrecy,
 * and the JSON reader, the environment reader and the masking all work from it. Load runs the
 * layers in order, and a value of the wrong type is reported while the earlier layer's value
 * stays.
 */
#include "sdk/SDKDataV2.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <variant>

#include "engine/data/Resources.hpp"
#include "engine/services/Log.hpp"
#include <nlohmann/json.hpp>

namespace {

using Member = std::variant<std::string SDKDataV2::*, int SDKDataV2::*>;

// One setting: its JSON key, which is also the end of its environment variable's name, the member
// it fills, and whether the log must hide its value. The type of the member pointer decides
// whether text or an integer is accepted.
struct FieldRow {
  const char* key;
  Member member;
  bool secret;
};

// In the record's order.
const std::vector<FieldRow>& Fields() {
  // A new setting needs a row here as well as a member in the record. Without the row its key is
  // reported as unknown and its environment variable is not read. A key or token needs true in the
  // last column, or MaskSecrets passes it over.
  static const std::vector<FieldRow> rows{
      {"appName", &SDKDataV2::appName, false},
      {"appOri", &SDKDataV2::appOri, false},
      {"umAndroidKey", &SDKDataV2::umAndroidKey, true},
      {"umIOSKey", &SDKDataV2::umIOSKey, true},
      {"peltoGameId", &SDKDataV2::peltoGameId, false},
      {"tapClientId", &SDKDataV2::tapClientId, false},
      {"tapClientToken", &SDKDataV2::tapClientToken, true},
      {"tapServerUrl", &SDKDataV2::tapServerUrl, false},
      {"topOnAndroidAppId", &SDKDataV2::topOnAndroidAppId, false},
      {"topOnAndroidAppKey", &SDKDataV2::topOnAndroidAppKey, true},
      {"topOnAndroidInterPlacementId", &SDKDataV2::topOnAndroidInterPlacementId, false},
      {"topOnAndroidRewardVideoPlacementId", &SDKDataV2::topOnAndroidRewardVideoPlacementId, false},
      {"topOnIOSAppId", &SDKDataV2::topOnIOSAppId, false},
      {"topOnIOSAppKey", &SDKDataV2::topOnIOSAppKey, true},
      {"topOnIOSInterPlacementId", &SDKDataV2::topOnIOSInterPlacementId, false},
      {"topOnIOSRewardVideoPlacementId", &SDKDataV2::topOnIOSRewardVideoPlacementId, false},
      {"admobAndroidAppID", &SDKDataV2::admobAndroidAppID, false},
      {"admobAndroidBannerID", &SDKDataV2::admobAndroidBannerID, false},
      {"admobAndroidInterstitialID", &SDKDataV2::admobAndroidInterstitialID, false},
      {"admobAndroidRewardVideoID", &SDKDataV2::admobAndroidRewardVideoID, false},
      {"admobAndroidNatieID", &SDKDataV2::admobAndroidNatieID, false},
      {"admobIOSAppID", &SDKDataV2::admobIOSAppID, false},
      {"admobIOSBannerID", &SDKDataV2::admobIOSBannerID, false},
      {"admobIOSInterstitialID", &SDKDataV2::admobIOSInterstitialID, false},
      {"admobIOSRewardVideoID", &SDKDataV2::admobIOSRewardVideoID, false},
      {"admobIOSNatieID", &SDKDataV2::admobIOSNatieID, false},
      {"tapAdnMediaId", &SDKDataV2::tapAdnMediaId, false},
      {"tapAdnMediaKey", &SDKDataV2::tapAdnMediaKey, true},
      {"tapAdnRewardId", &SDKDataV2::tapAdnRewardId, false},
      {"tapAdnSplashId", &SDKDataV2::tapAdnSplashId, false},
      {"tapAdnInterId", &SDKDataV2::tapAdnInterId, false},
  };
  return rows;
}

// The match is exact and case-sensitive, and an unknown key gives null. The returned pointer stays
// valid because the table is static and const.
const FieldRow* FindField(const std::string& key) {
  for (const FieldRow& r : Fields())
    if (key == r.key) return &r;
  return nullptr;
}

}  // namespace

bool SDKDataV2::IsSecretField(const std::string& key) {
  const FieldRow* r = FindField(key);
  // A key outside the table counts as not secret.
  return r && r->secret;
}

std::vector<std::string> SDKDataV2::Apply(const nlohmann::json& values, const std::string& source) {
  std::vector<std::string> errors;
  if (!values.is_object()) {
    errors.push_back(source + ": expected an object of settings");
    return errors;
  }
  // Each entry is judged by itself, so a bad one does not stop the rest. For example {"appOri": 1,
  // "appName": 5} sets appOri to 1, returns one error for appName and leaves appName as it was.
  for (auto it = values.begin(); it != values.end(); ++it) {
    // A version entry has no member to fill, so it is passed over here; otherwise it would be
    // reported as unknown.
    if (it.key() == "version") continue;
    const FieldRow* row = FindField(it.key());
    if (!row) {
      errors.push_back(source + ": unknown setting '" + it.key() + "'");
      continue;
    }
    // get_if returns a pointer to the stored member pointer, which is why the assignments below
    // dereference twice.
    if (auto s = std::get_if<std::string SDKDataV2::*>(&row->member)) {
      if (it->is_string()) this->**s = it->get<std::string>();
      else errors.push_back(source + ": setting '" + it.key() + "': expected a string");
    } else if (auto i = std::get_if<int SDKDataV2::*>(&row->member)) {
      // Nothing is converted: the text "5" and the number 5.0 are both refused for an integer
      // setting.
      if (it->is_number_integer()) this->**i = it->get<int>();
      else errors.push_back(source + ": setting '" + it.key() + "': expected an integer");
    }
  }
  return errors;
}

void SDKDataV2::ApplyEnvironment() {
  for (const FieldRow& row : Fields()) {
    const std::string name = std::string(kEnvPrefix) + row.key;
    const char* value = std::getenv(name.c_str());
    // An unset variable keeps the value of the earlier layers. One that is set but empty still
    // counts: it clears a text setting and is refused for an integer one.
    if (!value) continue;
    if (auto s = std::get_if<std::string SDKDataV2::*>(&row.member)) {
      this->**s = value;
    } else if (auto i = std::get_if<int SDKDataV2::*>(&row.member)) {
      char* end = nullptr;
      long v = std::strtol(value, &end, 10);
      // The whole text must be a number. "12" is taken; "12px" stops at the p and "" yields no
      // digits, so both are refused. The message gives the variable's name but not its value.
      if (end && *end == '\0' && end != value) this->**i = static_cast<int>(v);
      else eng::Log::ErrorS("SDK settings: ", name, " is not an integer; ignored");
    }
  }
}

void SDKDataV2::MaskSecrets() const {
  for (const FieldRow& row : Fields()) {
    if (!row.secret) continue;
    // This registers the values held at this moment, so it has to run again after a later layer
    // changes them.
    if (auto s = std::get_if<std::string SDKDataV2::*>(&row.member)) eng::Log::AddSecret(this->**s);
  }
}

SDKDataV2 SDKDataV2::Load(const std::string& prefDir) {
  SDKDataV2 data;
  auto report = [](const std::vector<std::string>& errors) {
    for (const auto& e : errors) eng::Log::Error(e);
  };
  if (auto shipped = eng::Resources::ReadJson(kResource)) {
    report(data.Apply(*shipped, std::string("data/") + kResource));
  } else {
    eng::Log::ErrorS("SDK settings: data/", kResource, " is missing or unreadable");
  }
  if (!prefDir.empty()) {
    const std::filesystem::path user = std::filesystem::path(prefDir) / kResource;
    // Having no user file is normal, so a failed open is passed over without a log line.
    std::ifstream in(user);
    if (in) {
      // The last argument turns parse exceptions off; broken JSON comes back as a discarded value,
      // tested below.
      nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
      // Mask before reporting: an error line may follow a read that already set a secret.
      if (values.is_discarded()) {
        eng::Log::ErrorS("SDK settings: the user settings file ", kResource, " is not valid JSON; ignored");
      } else {
        auto errors = data.Apply(values, std::string("user ") + kResource);
        data.MaskSecrets();
        report(errors);
      }
    }
  }
  data.ApplyEnvironment();
  // The environment may have replaced secrets since the user's file was read, and without such a
  // file this is the first masking.
  data.MaskSecrets();
  return data;
}
