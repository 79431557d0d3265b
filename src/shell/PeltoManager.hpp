#pragma once
// The start-up manager: preloads the main scene with its activation held while the splash plays,
// lets the switch happen when the clip ends or is skipped, and later (started by
// PeltoManagerTrigger in the main scene) runs the network check and the forced-update check.
// It survives the scene change, so its overlay covers the main scene until the check finishes.
//
// States: Loading (scene loading, clip playing) -> Switching (activation released) -> Waiting
// (for the trigger) -> Checking (request out) -> Finished, or Dialog (forced: stays up).
#include <chrono>
#include <memory>
#include <string>

#include "core/Singleton.hpp"
#include "engine/render/VideoPlayer.hpp"
#include "engine/ui/UiImage.hpp"
#include "shell/CheckUpdateData.hpp"
#include "game/EGameType.hpp"

namespace eng {
class SceneLoad;
struct WebReply;
}  // namespace eng
class PeltoUpdatePanel;

SHEEPISH_ENUM(EPeltoState, int32_t, Loading = 0, Switching = 1, Waiting = 2, Checking = 3, Finished = 4,
              Dialog = 5);

class PeltoManager : public Singleton<PeltoManager> {
 public:
  static constexpr const char* kUpdatePath = "/pelto/gave/api/ApiGameActionV2.php";
  static constexpr const char* kUpdateUrlEnvVar = "SHEEPISH_PELTO_UPDATE_URL";
  static constexpr const char* kApiKeyEnvVar = "SHEEPISH_PELTO_API_KEY";
  // The reply is a short JSON record; the transfer is cut past this many bytes.
  static constexpr size_t kReplyLimit = 64 * 1024;
  // How long past checkTimeout the overlay waits for a reply before it lets the player in.
  static constexpr double kCheckGraceSeconds = 1.0;

  bool isDebug = true;
  eng::Handle<eng::UiImage> bgImage;
  eng::Handle<eng::Node> uiRoot;
  eng::Handle<PeltoUpdatePanel> peltoUpdatePanel;
  EGameType gameType = EGameType::None;
  // The endpoint's address; the setting "peltoUpdateUrl" replaces it when set.
  std::string checkUpdateUrl;
  std::string mainScene = "Main";
  eng::Handle<eng::VideoPlayer> videoPlayer;
  bool isInit = false;
  float checkTimeout = 10.f;  // seconds the update request may take before the game goes on

  std::shared_ptr<eng::SceneLoad> gameScene;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Init();
  void HidePeltoUIRoot();
  void OnVideoEnd();
  // Ends the splash at once (a key, click or tap does this).
  void SkipVideo();

  static std::string GetPeltoGameId(EGameType type);
  static void OpenOnPeltoApp(const std::string& gameId);

  EPeltoState State() const { return state_; }

  static void Bind(eng::TypeBuilder<PeltoManager>& b);

 private:
  void HideUIRoot();
  void OnReply(const eng::WebReply& reply);
  void Decide(const CheckUpdateData& data);
  static bool AnyInputDown();

  EPeltoState state_ = EPeltoState::Loading;
  std::chrono::steady_clock::time_point checkDeadline_{};
};
