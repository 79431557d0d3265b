/*
 * Runs the start-up gate: a video plays while the main scene loads with its activation held back,
 * and the video's end or a player's input releases it. Init, a separate step, asks the update
 * endpoint, and OnReply and Decide choose between the update dialog and going on. Going on means
 * HideUIRoot, which hides the start-up UI and pushes the finish event. state_ ties the steps
 * together: a repeated video end, a late reply or an overdue check is recognised by it.
 */
#include "shell/PeltoManager.hpp"

#include "core/EventManager.hpp"
#include "core/UConst.hpp"
#include "engine/data/SceneLoad.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/AppBridge.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Web.hpp"
#include "shell/Main.hpp"
#include "shell/PeltoUpdatePanel.hpp"
#include "shell/ShellSettings.hpp"

void PeltoManager::Awake() {
  SetInstance(this);
  eng::Engine::Get().KeepAcrossScenes(node());
  eng::Log::Info("start main");
  isDebug = shell_settings::IsDebug(isDebug);
  eng::Log::SetEnabled(isDebug);
}

void PeltoManager::Start() {
  eng::Log::InfoS("-----------开始异步加载场景: ", eng::Time::Now());
  gameScene = eng::Engine::Get().LoadSceneAsync(mainScene);
  // Keeps the loaded scene from replacing the video early. OnVideoEnd sets the flag back to true,
  // so every path out of the video has to reach that method.
  gameScene->allowSceneActivation = false;
  eng::Log::InfoS("-----------开始播放视频: ", eng::Time::Now());
  if (videoPlayer) {
    videoPlayer->node()->SetActive(true);
    // Subscribed before Play, so a finish raised straight away is still heard.
    videoPlayer->m_OnFinished.AddListener([this] { OnVideoEnd(); }, this);
    videoPlayer->Play();
  } else {
    eng::Log::Error("PeltoManager: videoPlayer is not set");
    // With no video there is no finish event to wait for; without this call the scene would stay
    // held back.
    OnVideoEnd();
  }
}

// Looks for presses that begin in this frame, on any key, mouse buttons 0 to 2 or a touch; a key
// merely held down does not count. No current input system counts as no input.
bool PeltoManager::AnyInputDown() {
  const eng::InputSystem* input = eng::InputSystem::Current();
  if (!input) return false;
  for (size_t k = 0; k < static_cast<size_t>(eng::Key::Count); ++k)
    if (input->GetKeyDown(static_cast<eng::Key>(k))) return true;
  for (int b = 0; b < 3; ++b)
    if (input->GetMouseButtonDown(b)) return true;
  for (const eng::Touch& t : input->Touches())
    if (t.phase == eng::TouchPhase::Began) return true;
  return false;
}

void PeltoManager::Update() {
  if (state_ == EPeltoState::Loading && AnyInputDown()) SkipVideo();
  // The request always ends in a reply; should one ever go missing, the player is not kept out.
  if (state_ == EPeltoState::Checking && std::chrono::steady_clock::now() > checkDeadline_) {
    eng::Log::Error("update check: no reply in time; going on into the game");
    HideUIRoot();
  }
}

// Both branches end in OnVideoEnd: a playing video gets there through its finish event, a missing
// or stopped one by the direct call.
void PeltoManager::SkipVideo() {
  if (state_ != EPeltoState::Loading) return;
  if (videoPlayer && videoPlayer->IsPlaying())
    videoPlayer->Skip();  // raises m_OnFinished
  else
    OnVideoEnd();
}

// Acts once. The first call moves the state off Loading, so a finish event that follows a skip, or
// the reverse, returns at the test.
void PeltoManager::OnVideoEnd() {
  if (state_ != EPeltoState::Loading) return;
  state_ = EPeltoState::Switching;
  if (bgImage) bgImage->SetColor(eng::Color::White());
  eng::Log::InfoS("-----------切场景: ", eng::Time::Now());
  if (gameScene) gameScene->allowSceneActivation = true;
  state_ = EPeltoState::Waiting;
}

// Starts the update check. isInit is set once a request has been posted, so a later call sends no
// second one. No network, no address or no key each lead straight to HideUIRoot, so the player is
// let in without a check.
void PeltoManager::Init() {
  if (isInit) return;
  if (videoPlayer) videoPlayer->node()->SetActive(false);
  if (eng::Web::Reachability() == eng::NetReachability::NotReachable) {
    HideUIRoot();
    eng::Log::Info("当前设备无网络，直接进游戏");
    return;
  }
  std::string url = shell_settings::Get(kUpdateUrlEnvVar, "peltoUpdateUrl");
  // The setting wins over the layout's checkUpdateUrl; the key has no such fallback.
  if (url.empty()) url = checkUpdateUrl;
  const std::string key = shell_settings::Get(kApiKeyEnvVar, "peltoApiKey");
  if (url.empty() || key.empty()) {
    // A build without the publisher's endpoint or key has nothing to ask: straight in.
    // No address is how the shipped build comes (news, not a fault); an address without its key
    // is a setting gone wrong.
    if (url.empty())
      eng::Log::Info("PeltoManager: update check skipped, no address set");
    else
      eng::Log::Error("PeltoManager: update check skipped, no key set");
    HideUIRoot();
    return;
  }
  eng::Log::AddSecret(key);
  const Main* shell = Main::StoredInstance();
  // The manager's own title comes first and the shell's fills in when it is None. With neither,
  // the game id sent is empty.
  const EGameType title = gameType != EGameType::None ? gameType : (shell ? shell->gameType : EGameType::None);
  eng::WebRequest request;
  request.url = url;
  request.fields = check_update::RequestFields(GetPeltoGameId(title), key,
                                               check_update::TimestampFromLocalMillis(check_update::LocalMillisNow()));
  request.timeoutSeconds = checkTimeout;
  // Connecting may take at most 5 seconds of the whole: a checkTimeout of 10 gives 5, one of 3
  // gives 3.
  request.connectTimeoutSeconds = std::min(5.0, static_cast<double>(checkTimeout));
  request.maxBodyBytes = kReplyLimit;
  eng::Handle<PeltoManager> self(this);
  // The reply is dropped if the manager is gone by then (the start-up scene was left).
  eng::Web::PostForm(this, std::move(request), [self](const eng::WebReply& reply) {
    if (PeltoManager* manager = self.Get()) manager->OnReply(reply);
  });
  isInit = true;
  state_ = EPeltoState::Checking;
  // The steady clock keeps a change of the device's time from moving the deadline. With
  // checkTimeout 10 it lies 10 seconds plus the grace ahead, which gives the request's own timeout
  // the chance to reply first; a negative timeout counts as 0.
  checkDeadline_ = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(std::max(0.f, checkTimeout) + kCheckGraceSeconds));
}

// Only the Checking state takes a reply. Once Update has given up at the deadline the state is
// Finished, and a dialog must not open over the running game.
void PeltoManager::OnReply(const eng::WebReply& reply) {
  if (state_ != EPeltoState::Checking) {
    eng::Log::Info("update check: a late reply, the game has gone on");
    return;
  }
  eng::Log::InfoS("update check: error '", reply.error, "'");
  eng::Log::InfoS("update check: status ", reply.status);
  eng::Log::InfoS("update check: body ", eng::Log::Excerpt(reply.body));
  std::string error;
  // Neither the transport error nor the status is tested: the body alone decides, and one that
  // cannot be read lets the player in.
  const auto data = check_update::ReadReply(reply.body, error);
  if (!data) {
    eng::Log::InfoS("解析失败 (", error, ")");
    HideUIRoot();
    return;
  }
  if (!data->result) {
    eng::Log::Info("result 解析失败");
    HideUIRoot();
    return;
  }
  eng::Log::InfoS("解析成功 : ", data->code);
  Decide(*data);
}

// The dialog needs all of these: code "100", a result, a force_update other than "-1", a yes from
// NeedsDialog and a panel to show it. If one is lacking, control falls through to HideUIRoot, so
// code "100" with "-1" goes straight on. Without a shell the version compared is 0.
void PeltoManager::Decide(const CheckUpdateData& data) {
  const Main* shell = Main::StoredInstance();
  const int curVersion = shell ? shell->curVersion : 0;
  if (data.code == "100" && data.result && data.result->force_update != "-1") {
    if (check_update::NeedsDialog(data, curVersion)) {
      eng::Log::Info("版本比较低，需要弹窗");
      if (PeltoUpdatePanel* panel = peltoUpdatePanel.Get()) {
        state_ = EPeltoState::Dialog;
        const EGameType title = shell ? shell->gameType : gameType;
        eng::Handle<PeltoManager> self(this);
        // The first callback opens the game's page and leaves the state at Dialog; the second ends
        // the gate. The title is captured by value and the manager by handle, as both callbacks
        // run after this method has returned.
        panel->Show(
            data, [title] { OpenOnPeltoApp(GetPeltoGameId(title)); },
            [self] {
              if (PeltoManager* manager = self.Get()) manager->HideUIRoot();
            });
        return;
      }
      eng::Log::Error("PeltoManager: peltoUpdatePanel is not set");
    } else {
      eng::Log::Info("当前版本比较高,不需要弹窗");
    }
  }
  HideUIRoot();
}

// The state changes first, so a reply or deadline coming afterwards finds the check over. The
// event goes last, so its listeners meet a hidden UI and a Finished state.
void PeltoManager::HideUIRoot() {
  state_ = EPeltoState::Finished;
  if (uiRoot) uiRoot->SetActive(false);
  eng::Log::Info("hide ui root");
  if (auto* events = VexoEvent::EventManager::Instance()) events->PushEvent(UConst::Event_PeltoLogicFinish);
}

// Hides the UI alone: the state stays as it is and no finish event is pushed, unlike HideUIRoot.
void PeltoManager::HidePeltoUIRoot() {
  if (uiRoot) uiRoot->SetActive(false);
}

// None yields an empty id without a lookup; other titles are looked up under "peltoGameIds" by
// their enum name.
std::string PeltoManager::GetPeltoGameId(EGameType type) {
  if (type == EGameType::None) return {};
  return shell_settings::GetIn("peltoGameIds", EnumNames(type).NameOf(type));
}

void PeltoManager::OpenOnPeltoApp(const std::string& gameId) {
  eng::Log::Info("call OpenOnPelto");
  eng::AppBridge::OpenOnPelto(gameId);
}

void PeltoManager::Bind(eng::TypeBuilder<PeltoManager>& b) {
  b.Field("isDebug", &PeltoManager::isDebug)
      .Field("bgImage", &PeltoManager::bgImage)
      .Field("uiRoot", &PeltoManager::uiRoot)
      .Field("peltoUpdatePanel", &PeltoManager::peltoUpdatePanel)
      .Field("gameType", &PeltoManager::gameType)
      .Field("checkUpdateUrl", &PeltoManager::checkUpdateUrl)
      .Field("mainScene", &PeltoManager::mainScene)
      .Field("videoPlayer", &PeltoManager::videoPlayer)
      .Field("checkTimeout", &PeltoManager::checkTimeout)
      .Property("isInit", &PeltoManager::isInit)
      .Property("state", &PeltoManager::State)
      .Op("Init", &PeltoManager::Init)
      .Op("HidePeltoUIRoot", &PeltoManager::HidePeltoUIRoot)
      .Op("SkipVideo", &PeltoManager::SkipVideo);
}
