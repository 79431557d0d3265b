/*
 * Brings the application up in two steps, then serves its links. Awake settles logging, frame
 * rate, channel and document addresses and keeps the node across scenes; Start prepares the device
 * id, builds the promotion catalogue for the channel settled before, and starts the ad layer. The
 * Open methods later use that channel, the title and the addresses held in UConst or the settings
 * to pick what to open.
 */
#include "shell/Main.hpp"

#include <random>

#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/AppBridge.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/SceneLookup.hpp"
#include "sdk/SDKManagerV2.hpp"
#include "shell/CheckUpdateData.hpp"
#include "shell/PeltoManager.hpp"
#include "shell/ShellSettings.hpp"
#include "shell/VexoGameCatalog.hpp"

namespace {

// One row of the table that ChannelFromName searches: the app layer's text and the channel it
// stands for.
struct ChannelName {
  const char* javaName;
  EChannelType channel;
};
// AppleStore is missing on purpose: the app layer of that build has no channel answer.
constexpr ChannelName kChannels[] = {
    {"GooglePlay", EChannelType::GooglePlay}, {"Pelto", EChannelType::Pelto},
    {"CoolApk", EChannelType::CoolApk},       {"GamePelto", EChannelType::GamePelto},
    {"WDJ", EChannelType::WDJ},               {"TapTap", EChannelType::TapTap},
    {"Game7723", EChannelType::Game7723},     {"CCZS", EChannelType::CCZS},
    {"TapIO", EChannelType::TapIO},           {"MoMoYu", EChannelType::MoMoYu},
};

// Never null: a value without a name gives "?". The result goes into log lines and also serves as
// the key under "storePages".
const char* NameOf(EChannelType c) {
  const char* n = EnumNames(c).NameOf(c);
  return n ? n : "?";
}
const char* NameOf(EGameType t) {
  const char* n = EnumNames(t).NameOf(t);
  return n ? n : "?";
}

}  // namespace

void Main::Awake() {
  SetInstance(this);
  // Written before GetChannel runs, so it shows the layout's channel and not the app layer's
  // answer.
  eng::Log::InfoS("当前游戏：", NameOf(gameType), " 当前渠道：", NameOf(channelType));
  isDebug = shell_settings::IsDebug(isDebug);
  eng::Log::SetEnabled(isDebug);
  eng::Platform::SetTargetFrameRate(m_targetFrameRate);
  GetChannel();
  LoadDocumentAddresses();
  eng::Engine::Get().KeepAcrossScenes(node());
}

void Main::Start() {
  // Info, not error: a healthy start prints no error line.
  eng::Log::Info("main start");
  InitUtid();
  eng::Platform::KeepAwake(true);
  VexoGameCatalog::Get().Build(channelType);
  // The mediator is looked up, never made: a scene without one simply shows no ads.
  if (SDKManagerV2* ads = FindInScene<SDKManagerV2>()) ads->InitSDKManager();
  else eng::Log::Error("Main: no SDKManagerV2 in the scene");
}

// Undoes the KeepAwake(true) of Start; the query skips the call when nothing is being kept awake.
void Main::OnDestroy() {
  if (eng::Platform::KeepingAwake()) eng::Platform::KeepAwake(false);
}

// The match is exact, case included: "TapTap" is found, "taptap" gives None.
EChannelType Main::ChannelFromName(std::string_view javaName) {
  for (const auto& c : kChannels)
    if (javaName == c.javaName) return c.channel;
  return EChannelType::None;
}

// A non-empty answer replaces the layout's channel on every platform, even when it is unknown and
// maps to None. An empty answer gives None on a phone and changes nothing elsewhere.
void Main::GetChannel() {
  const std::string answer = eng::AppBridge::GetChannel();
  // Off the phone an empty answer means the build names no channel: keep the layout's.
  if (answer.empty() && !eng::Platform::IsMobile()) return;
  channelType = ChannelFromName(answer);
  eng::Log::InfoS("cur channel ", answer);
}

// For 1700000000000 and 42 the id is "170000000000042". The random part is not padded, so ids made
// in the same period can differ in length by up to two digits.
std::string Main::MakeUtid(int64_t localMillis, int random) {
  return std::to_string(localMillis) + std::to_string(random);
}

// A stored id is kept as it is; a new one is made only while the preference is empty, and is
// stored at once so that the next run finds it.
void Main::InitUtid() {
  utid = eng::Prefs::GetString(UConst::Key_UTID);
  if (utid.empty()) {
    const int64_t millis = check_update::LocalMillisNow();
    std::random_device seed;
    std::uniform_int_distribution<int> pick(0, 999);
    utid = MakeUtid(millis, pick(seed));
    // The device id is a player identifier: masked in the log like a key, and so is the time
    // it is made of.
    eng::Log::AddSecret(utid);
    eng::Log::AddSecret(std::to_string(millis));
    eng::Log::InfoS("当前毫秒时间戳：", millis);
    eng::Prefs::SetString(UConst::Key_UTID, utid);
  }
  // Also covers an id read from the preferences, which the branch above did not register, and has
  // to precede the line that prints it.
  eng::Log::AddSecret(utid);
  eng::Log::InfoS("utid : ", utid);
}

// OpenPrivacy and OpenUserAgreement use these stored values, whereas the two game documents are
// looked up in the settings at each call.
void Main::LoadDocumentAddresses() {
  UConst::PrivacyUrl = shell_settings::Get("SHEEPISH_PRIVACY_URL", "privacyUrl");
  UConst::PrivacyUrl_Google = shell_settings::Get("SHEEPISH_PRIVACY_URL_GOOGLE", "privacyUrlGoogle");
  UConst::UserAgreementUrl = shell_settings::Get("SHEEPISH_USER_AGREEMENT_URL", "userAgreementUrl");
}

// An empty address opens nothing. `what` is the settings key, so the error line tells which entry
// is missing.
void Main::Open(const std::string& url, const char* what) {
  if (url.empty()) {
    eng::Log::ErrorS("Main: no address set for ", what);
    return;
  }
  eng::Platform::OpenURL(url);
}

// The two platform stores share one policy address; every other channel, None included, gets the
// general one.
void Main::OpenPrivacy() {
  const bool store = channelType == EChannelType::GooglePlay || channelType == EChannelType::AppleStore;
  if (store)
    Open(UConst::PrivacyUrl_Google, "privacyUrlGoogle");
  else
    Open(UConst::PrivacyUrl, "privacyUrl");
}

void Main::OpenGamePrivacy() {
  Open(shell_settings::Get("SHEEPISH_GAME_PRIVACY_URL", "gamePrivacyUrl"), "gamePrivacyUrl");
}

void Main::OpenGameUserAgreement() {
  Open(shell_settings::Get("SHEEPISH_GAME_USER_AGREEMENT_URL", "gameUserAgreementUrl"), "gameUserAgreementUrl");
}

void Main::OpenUserAgreement() {
  Open(UConst::UserAgreementUrl, "userAgreementUrl");
}

// The address is keyed by the title's enum name, so each title needs its own entry under
// "ageTipUrls".
void Main::OpenAgeTip() {
  const std::string url = shell_settings::GetIn("ageTipUrls", NameOf(gameType));
  if (url.empty()) {
    eng::Log::Error("暂未设置适龄提示URL，，请设置");
    return;
  }
  eng::Platform::OpenURL(url);
}

// On Pelto true means only that the request was passed on, as OpenOnPeltoApp returns nothing.
// Elsewhere the result is that of OpenURL, or false when the channel has no page.
bool Main::OpenStorePage() {
  if (channelType == EChannelType::Pelto) {
    PeltoManager::OpenOnPeltoApp(PeltoManager::GetPeltoGameId(gameType));
    return true;
  }
  std::string page = shell_settings::GetIn("storePages", NameOf(channelType));
  if (page.empty()) {
    eng::Log::ErrorS("Main: no store page set for channel ", NameOf(channelType));
    return false;
  }
  // Replaces the first "{0}" only; 3 is the length of that mark. With identifier "a.b", "id={0}"
  // becomes "id=a.b", and a page without the mark is opened unchanged.
  if (const size_t at = page.find("{0}"); at != std::string::npos) page.replace(at, 3, identifier);
  return eng::Platform::OpenURL(page);
}

void Main::AndroidNativeShare(std::string shareText) {
  eng::AppBridge::Share(shareText);
}

void Main::Bind(eng::TypeBuilder<Main>& b) {
  b.Field("isDebug", &Main::isDebug)
      .Field("identifier", &Main::identifier)
      .Field("curVersion", &Main::curVersion)
      .Field("gameType", &Main::gameType)
      .Field("channelType", &Main::channelType)
      .Property("utid", &Main::utid)
      .Op("OpenPrivacy", &Main::OpenPrivacy)
      .Op("OpenGamePrivacy", &Main::OpenGamePrivacy)
      .Op("OpenGameUserAgreement", &Main::OpenGameUserAgreement)
      .Op("OpenUserAgreement", &Main::OpenUserAgreement)
      .Op("OpenAgeTip", &Main::OpenAgeTip)
      .Op("OpenCurGameStorePage", &Main::OpenCurGameStorePage)
      .Op("AndroidNativeShare", &Main::AndroidNativeShare);
}
