#pragma once
// Constants shared across the game: preference keys, event names, resource folders, the one
// special level and the player's animation states.
#include <string>

struct UConst {
  // Preference keys. "{0}" in Key_MaxPassLevel is the chapter's integer value, in decimal.
  static constexpr const char* Key_MaxPassLevel = "maxPassLevelId{0}";
  static constexpr const char* Key_SystemLanguage = "systemLanguage";
  static constexpr const char* Key_UTID = "userTimeId";
  static constexpr const char* Key_Show_Privacy = "showPrivacy";

  // Event-bus names.
  static constexpr const char* Event_LanguageChanage = "language_change";
  static constexpr const char* Event_PeltoLogicFinish = "Pelto_LogicFinish";

  // Resource folders below data/.
  static constexpr const char* TipDataImagePath = "UI/Art/AdsImage/";
  static constexpr const char* VexoGameIconPath = "UI/Art/ICON/";

  // The level that handles its own replay.
  static constexpr const char* SPECIAL_LEVEL_SHEEP_FLY = "LA_SheepFly";

  // Player animation states, written to the animator parameter AniKey_PlayerState.
  static constexpr int State_Idle = 0;
  static constexpr int State_Walking = 1;
  static constexpr int State_Running = 2;
  static constexpr int State_JumpLoop = 3;
  static constexpr int State_FallingDown = 4;
  static constexpr int State_Fearing = 5;
  static constexpr int State_Dying = 7;
  static constexpr const char* AniKey_PlayerState = "PlayerState";

  // Document addresses differ per build: empty until the shell fills them from the build's
  // settings at start.
  static inline std::string PrivacyUrl;
  static inline std::string PrivacyUrl_Google;
  static inline std::string UserAgreementUrl;

  // Key_MaxPassLevel for one chapter value: MaxPassLevelKey(2) is "maxPassLevelId2".
  static std::string MaxPassLevelKey(int levelType) { return "maxPassLevelId" + std::to_string(levelType); }
};
