/*
 * Turns the catalogue's JSON into rows and answers lookups, random picks and store addresses from
 * them. Get builds the shared catalogue on first use, for the channel of the shell then in the
 * scene; Build reads the file, and BuildFrom checks and stores its content. The lookups return
 * pointers into vexoGameDataList, so these hold only until the next build or change to that list.
 */
#include "shell/VexoGameCatalog.hpp"

#include <nlohmann/json.hpp>

#include "core/Util.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Log.hpp"
#include "game/IAppShell.hpp"
#include "game/SceneLookup.hpp"

using eng::Log;

EChannelType CurrentChannel() {
  const IAppShell* shell = FindInScene<IAppShell>();
  return shell ? shell->ChannelType() : EChannelType::None;
}

EGameType CurrentGameType() {
  const IAppShell* shell = FindInScene<IAppShell>();
  return shell ? shell->GameType() : EGameType::Sheepish;
}

VexoGameCatalog& VexoGameCatalog::Get() {
  static VexoGameCatalog catalog;
  if (!catalog.built) catalog.Build(CurrentChannel());
  return catalog;
}

bool VexoGameCatalog::Build(EChannelType channel) {
  // Set before the outcome is known, so a file that fails is not read again on every Get.
  built = true;
  const auto text = eng::Resources::ReadText(kDataFile);
  std::string error;
  if (!text) error = "cannot be read";
  else if (BuildFrom(*text, channel, error)) return true;
  Log::ErrorS(kDataFile, ": ", error);
  return false;
}

bool VexoGameCatalog::BuildFrom(const std::string& jsonText, EChannelType channel, std::string& error) {
  vexoGameDataList.clear();
  peltoGameIds.clear();
  adGameList.clear();
  // It may point into the list just cleared, so it must be reset with it.
  curGameData = nullptr;
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // fails the test below.
  const nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
  if (!j.is_object() || !j.contains("games") || !j["games"].is_array()) {
    error = "expected an object with a \"games\" array";
    return false;
  }
  static const char* const kStringKeys[] = {"name",       "introduce",     "nameEn",        "introduceEn",
                                            "appleId",    "androidUrl",    "android_TAP_URL", "android_Pelto_URL",
                                            "android_COOL_URL", "iconName", "peltoGameId"};
  // Rows gather here and move to vexoGameDataList only after the whole text has passed, so a
  // failed build leaves that list empty.
  std::vector<VexoGameData> rows;
  for (size_t i = 0; i < j["games"].size(); ++i) {
    const auto& row = j["games"][i];
    const std::string where = "games[" + std::to_string(i) + "]";
    if (!row.is_object()) {
      error = where + ": not an object";
      return false;
    }
    std::string s[11];
    for (const auto& [key, value] : row.items()) {
      // k ends as the key's position in kStringKeys, or 11 when it is not there: "appleId" gives
      // 4, so its value lands in s[4]. A key the row leaves out keeps its string empty.
      int k = 0;
      while (k < 11 && key != kStringKeys[k]) ++k;
      if (k < 11) {
        if (!value.is_string()) {
          error = where + "." + key + ": not a string";
          return false;
        }
        s[k] = value.get<std::string>();
      } else if (key != "gameType" && key != "appleStoreOnly") {
        error = where + ": unknown key \"" + key + "\"";
        return false;
      }
    }
    EGameType type{};
    if (!row.contains("gameType") || !row["gameType"].is_string() ||
        !EnumNames(EGameType{}).ValueOf(row["gameType"].get<std::string>(), type)) {
      error = where + ".gameType: not a title name";
      return false;
    }
    const bool appleOnly = row.contains("appleStoreOnly") && row["appleStoreOnly"].is_boolean() &&
                           row["appleStoreOnly"].get<bool>();
    // Comes after the checks on keys and title, so an error there fails the build on every
    // channel. A skipped row leaves no store id either.
    if (appleOnly && channel != EChannelType::AppleStore) continue;
    if (!s[10].empty()) peltoGameIds.emplace_back(type, s[10]);
    // s[8] goes before s[7] because CreateVexoGameData takes the CoolApk address ahead of the
    // Pelto one, the reverse of their order in kStringKeys.
    rows.push_back(VexoGameData::CreateVexoGameData(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[8], s[7], s[9], type));
  }
  if (j.contains("adGameList") && !j["adGameList"].is_array()) {
    error = "adGameList: not an array";
    return false;
  }
  if (j.contains("adGameList")) {
    for (const auto& name : j["adGameList"]) {
      EGameType type{};
      if (!name.is_string() || !EnumNames(EGameType{}).ValueOf(name.get<std::string>(), type)) {
        error = "adGameList: not a title name";
        return false;
      }
      adGameList.push_back(type);
    }
  }
  vexoGameDataList = std::move(rows);
  return true;
}

std::string VexoGameCatalog::PeltoGameId(EGameType type) const {
  for (const auto& [t, id] : peltoGameIds)
    if (t == type) return id;
  return {};
}

const VexoGameData* VexoGameCatalog::GetVexoGameData(EGameType type) const {
  for (const auto& d : vexoGameDataList)
    if (d.gameType == type) return &d;
  return nullptr;
}

const VexoGameData* VexoGameCatalog::GetCurVexoGameData(EGameType current) {
  curGameData = GetVexoGameData(current);
  return curGameData;
}

const VexoGameData* VexoGameCatalog::GetRandomAdGameData() const {
  if (adGameList.empty()) {
    Log::Error("adGameList is empty");
    return nullptr;
  }
  // A promoted title may have no row, for instance when it was skipped as appleStoreOnly; the
  // result is then null.
  return GetVexoGameData(Util::GetRandomValueInArray(adGameList));
}

const VexoGameData* VexoGameCatalog::GetRandomVexoGameData(EGameType current) const {
  std::vector<const VexoGameData*> others;
  for (const auto& d : vexoGameDataList)
    if (d.gameType != current) others.push_back(&d);
  if (others.empty()) return nullptr;
  // Drawing among the other rows is the same as drawing again until one fits, without the loop.
  return Util::GetRandomValueInArray(others);
}

std::string VexoGameCatalog::MarketUrl(const VexoGameData& data, bool isPelto, EChannelType channel) {
  // isPelto outranks the channel except on GooglePlay: with CoolApk it gives android_Pelto_URL,
  // with GooglePlay still androidUrl. Without it, a channel that has no case below, such as None,
  // gets android_TAP_URL.
  if (isPelto) return channel == EChannelType::GooglePlay ? data.androidUrl : data.android_Pelto_URL;
  switch (channel) {
    case EChannelType::GooglePlay: return data.androidUrl;
    case EChannelType::Pelto: return data.android_Pelto_URL;
    case EChannelType::CoolApk: return data.android_COOL_URL;
    default: return data.android_TAP_URL;
  }
}

void VexoGameCatalog::OpenGameOnMarket(const VexoGameData* data, bool isPelto, EChannelType channel) {
  if (!data) {
    Log::Error("data is null");
    return;
  }
  eng::Platform::OpenURL(MarketUrl(*data, isPelto, channel));
}
