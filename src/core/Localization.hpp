#pragma once
// Every visible text is looked up by key in the table of the current language. The language
// is chosen once when the manager wakes (remembered choice, else the device's language) and
// changed later only through SetLanguage. Callers that change it also store the choice with
// UpdateSystemLanguage and push UConst::Event_LanguageChanage; this class pushes nothing.
//
// Language files: one entry per line, "key = text", split at the first "="; both sides trimmed;
// "\n" (backslash, n) in a text becomes a line break. Lines without "=" are notes.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Singleton.hpp"
#include "engine/data/EnumTable.hpp"
#include "engine/text/FontLibrary.hpp"

// Languages by the platform's identifiers. Only Chinese, ChineseTraditional and English have
// language files; the rest occur as device languages.
SHEEPISH_ENUM(SystemLanguage, int, Unknown, Chinese, ChineseSimplified, ChineseTraditional, English, Japanese,
              Korean, French, German, Spanish, Portuguese, Russian, Italian);

// The text keys the code asks for by name. Callers use these constants, and the data checker
// looks every one up in every language file, so a key cannot go missing unnoticed. Keys that
// data names (labels, level hints and descriptions) are found in the data itself.
namespace TextKey {
inline constexpr const char* BtnPlay = "btn_play";
inline constexpr const char* GameName = "gameName";
inline constexpr const char* PauseTitle = "puse_title";
inline constexpr const char* LevelId = "level_id";  // "{0}" chapter, "{1}" level number
inline constexpr const char* ResultWin = "result_win";
inline constexpr const char* ResultLose = "result_lose";
inline constexpr const char* Privacy = "privacy";
inline constexpr const char* UserAgreement = "userAgreement";
inline constexpr const char* SettingTitle = "setting_title";
inline constexpr const char* BtnGetTip = "btn_getTip";
inline constexpr const char* BtnSkip = "btn_skip";
inline constexpr const char* TipTitle = "tip_title";
inline constexpr const char* GetTipContent = "get_tip_content";
inline constexpr const char* SkipTipContent = "skip_tip_content";
// The thanks letter and its labels.
inline constexpr const char* ThanksLetter = "thanks_letter";
inline constexpr const char* ThanksGetReward = "thanks_get_reward";
inline constexpr const char* ThanksQq = "thanks_qq";
inline constexpr const char* ThanksForum = "thanks_forum";
// The sponsor clip of the house ad SDK, and the hint screen when no video is ready.
inline constexpr const char* AdTitle = "ad_title";
inline constexpr const char* AdLine = "ad_line";
inline constexpr const char* AdCountdown = "ad_countdown";  // "{0}" seconds left
inline constexpr const char* AdClose = "ad_close";
inline constexpr const char* AdSkip = "ad_skip";
inline constexpr const char* AdCloseInter = "ad_close_inter";
inline constexpr const char* TipNoVideo = "tip_no_video";
inline constexpr const char* PrivacyTitle = "privacy_title";
inline constexpr const char* PrivacyContent = "privacy_content";
inline constexpr const char* PrivacyLink = "privacy_link";
inline constexpr const char* UserAgreementLink = "user_agreement_link";
inline constexpr const char* PrivacyOk = "privacy_ok";
inline constexpr const char* PrivacyCancel = "privacy_cancel";
inline constexpr const char* RateUsContent = "rate_us_content";
inline constexpr const char* RateUsBtn = "rate_us_btn";
inline constexpr const char* AdsFreePlay = "ads_free_play";
inline constexpr const char* AdsJoinGroup = "ads_join_group";
inline constexpr const char* AdLabel = "ad_label";
inline constexpr const char* MoreGame = "more_game";
inline constexpr const char* GiftTitle = "gift_title";
inline constexpr const char* GiftOk = "gift_ok";
inline constexpr const char* GiftTip = "gift_tip";
inline constexpr const char* GiftWrongCode = "gift_wrong_code";
inline constexpr const char* GiftRedeeming = "gift_redeeming";
inline constexpr const char* BtnQuit = "btn_quit";
inline constexpr const char* QuitContent = "quit_content";
inline constexpr const char* QuitYes = "quit_yes";
inline constexpr const char* QuitNo = "quit_no";
inline constexpr const char* ControlsHint = "controls_hint";
inline constexpr const char* ControlsListenKey = "controls_listen_key";
inline constexpr const char* ControlsListenPad = "controls_listen_pad";
inline constexpr const char* KeySpace = "key_space";
inline constexpr const char* KeyEnter = "key_enter";
inline constexpr const char* PadDpad = "pad_dpad";
// Said when a link button has no address in this build, so the press is never silent.
inline constexpr const char* LinkUnavailable = "link_unavailable";
// Captions of the sounds that carry a clue: "cue_" and the sound's name.
inline constexpr const char* CuePrefix = "cue_";
inline constexpr const char* kCueSounds[] = {"KnockDoor", "KnockSky", "SkyBroken", "BoxBroken", "LockOpen", "Wolf", "Bird"};
inline constexpr const char* kCueKeys[] = {"cue_KnockDoor", "cue_KnockSky", "cue_SkyBroken", "cue_BoxBroken",
                                           "cue_LockOpen",  "cue_Wolf",     "cue_Bird"};
inline constexpr const char* kAll[] = {BtnPlay, GameName, PauseTitle, LevelId, ResultWin, ResultLose, Privacy, UserAgreement, SettingTitle, BtnGetTip, BtnSkip, TipTitle, GetTipContent, SkipTipContent, ThanksLetter, ThanksGetReward, ThanksQq, ThanksForum, AdTitle, AdLine, AdCountdown, AdClose, AdSkip, AdCloseInter, TipNoVideo, PrivacyTitle, PrivacyContent, PrivacyLink, UserAgreementLink, PrivacyOk, PrivacyCancel, RateUsContent, RateUsBtn, AdsFreePlay, AdsJoinGroup, AdLabel, MoreGame, GiftTitle, GiftOk, GiftTip, GiftWrongCode, GiftRedeeming, BtnQuit, QuitContent,
                                       QuitYes, QuitNo, ControlsHint, ControlsListenKey, ControlsListenPad, KeySpace, KeyEnter, PadDpad, LinkUnavailable};
}  // namespace TextKey

class Localization : public Singleton<Localization> {
 public:
  static void Bind(eng::TypeBuilder<Localization>& b);

  // Fields (data-bound: languages).
  SystemLanguage curLanguage = SystemLanguage::Unknown;
  // Language files below data/, found by their file name ("Chinese", "ChineseT", "English");
  // stored with or without ".txt".
  std::vector<std::string> languages{"Chinese", "ChineseT", "English"};
  std::unordered_map<std::string, std::string> curLanguageDic;

  void Awake() override;
  // The last manager to go puts back the text languages the engine had before the first one came.
  void OnDestroy() override;

  void SetLanguage(SystemLanguage language);
  void UpdateSystemLanguage(SystemLanguage sl);
  // "" for a missing key.
  std::string GetString(const std::string& key) const;
  // The text (or the key itself when missing) with "{i}" replaced by p[i]; "{{" and "}}" are
  // literal braces.
  std::string GetFormatString(const std::string& key, const std::vector<std::string>& p) const;
  template <typename... Args>
  std::string GetFormatStringOf(const std::string& key, const Args&... args) const {
    return GetFormatString(key, {ToText(args)...});
  }

  static std::string GetLanguageShowName(SystemLanguage sl);
  // "Chinese", "ChineseT", "English"; "" for languages without a file.
  static std::string GetLanguageFileName(SystemLanguage sl);
  // The identifier's own name ("ChineseTraditional"), as stored in preferences.
  static std::string LanguageName(SystemLanguage sl);
  // An identifier name ("ChineseTraditional") or a locale tag ("zh-TW", "zh_Hans_CN",
  // "en_US.UTF-8"); Unknown for anything else.
  static SystemLanguage SystemLanguageFromName(std::string_view name);

  // Where the device's language comes from; until the platform bridge sets one, the device
  // language reads as Unknown (which chooses English). The provider returns an identifier name
  // or a locale tag.
  static void SetSystemLanguageProvider(std::function<std::string()> provider);
  static SystemLanguage DeviceLanguage();

  // A line of a language file that gives no usable entry: 1-based line number and why.
  struct LineProblem {
    int line = 0;
    std::string message;
  };
  // Parses one language file's text. Duplicate keys keep the first text; their keys are
  // appended to `duplicates` if given. Lines that cannot be read as an entry (not UTF-8, an
  // empty key or text, a repeated key) are skipped and, if `problems` is given, listed there.
  static std::unordered_map<std::string, std::string> ParseLanguageText(
      std::string_view text, std::vector<std::string>* duplicates = nullptr,
      std::vector<LineProblem>* problems = nullptr);

  void InitSystemLanguage();

  // The font language that draws a game language's texts: the traditional face of the CJK font
  // for traditional Chinese, the simplified face for Chinese, a Latin face otherwise.
  static eng::TextLang TextLanguageFor(SystemLanguage sl);

 private:
  template <typename A>
  static std::string ToText(const A& a) {
    std::ostringstream out;
    out << a;
    return out.str();
  }
};
