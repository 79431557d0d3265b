/*
 * Runs the shared interface services of the root canvas: queued fly tips, message boxes, the back
 * key, keyboard focus and the blocking of presses. Each Update first releases the press catcher if
 * nothing holds it, then deals with a waiting background pause, then the back key and last the
 * focus. Back, focus and the pause consult the same blocked state, made up of a timed wait,
 * closing panels and the fade mask.
 */
#include "ui/UIManager.hpp"

#include <algorithm>

#include "core/PlayerOptions.hpp"
#include "core/UConst.hpp"
#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/GameCtrl.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/MaskUI.hpp"
#include "ui/PlayUI.hpp"

UIManager::UIManager()
    : adsDataArray{
          AdsPanelData(ETipType::OPEN_URL, EGameType::WoolRush, "",
                       eng::Settings::Get("SHEEPISH_ADS_PROMO_URL", "adsPromoUrl"), "WoolRush"),
          AdsPanelData(ETipType::QUN, EGameType::None, "null",
                       eng::Settings::Get("SHEEPISH_QQ_GROUP_URL", "qqGroupUrl"), "QQ")} {}

eng::Vec2 UIManager::ReferenceResolutionFor(int screenWidth, int screenHeight) {
  return screenHeight > screenWidth ? kPortraitResolution : kLandscapeResolution;
}

void UIManager::Start() {
  // The player's text size and keys, as the preferences keep them.
  PlayerOptions::Apply();
  eng::InputBindings::Get().Load();
  std::vector<eng::InputField*> fields;
  node()->GetComponentsInChildren(fields, true);
  for (auto* f : fields) fields_.emplace_back(f);
  // The screens are placed once (only fly tips, which take no focus, are copied later): found
  // once here rather than searched for every frame.
  std::vector<BasePanelUI*> panels;
  node()->GetComponentsInChildren(panels, true);
  for (auto* p : panels) panels_.emplace_back(p);
  // Checked last, so that without a scaler the fields and panels are already listed and focus
  // still works.
  if (!canvasScaler) {
    eng::Log::ErrorS("UIManager: ", node()->Path(), " has no canvasScaler");
    return;
  }
  canvasScaler->SetReferenceResolution(
      ReferenceResolutionFor(eng::Platform::ScreenWidth(), eng::Platform::ScreenHeight()));
}

eng::RectTransform* UIManager::GetLayoutRect() {
  auto* rect = node()->GetComponent<eng::RectTransform>();
  if (!rect) eng::Log::Error("GetManagerRecttransform is null");
  return rect;
}

std::string UIManager::GetGameIcon(const std::string& _iconName) {
  const std::string path = std::string(UConst::VexoGameIconPath) + _iconName;
  // An empty name is refused first, since the path would then be only the folder.
  if (_iconName.empty() || eng::UiSystem::FindPicture(path).empty()) {
    eng::Log::ErrorS("获取ICON 失败，icon名字 ： ", _iconName);
    return {};
  }
  return path;
}

// Only the first tip starts the chain; later ones wait in the queue for the running timer. Three
// tips requested together start at 0, 0.3 and 0.6 seconds, and the call at 0.9 finds the queue
// empty and clears the flag.
void UIManager::ShowFlyTip(const std::string& tip, float durTime) {
  tipDataQueue.emplace_back(tip, durTime);
  if (!isShowFlyTip) ShowFlyTipRepeat();
}

MessageTipUI* UIManager::TakeTipPanel() {
  while (!messageTipList.empty()) {
    eng::Handle<MessageTipUI> idle = messageTipList.front();
    messageTipList.pop_front();
    if (idle) return idle.Get();  // a copy destroyed meanwhile is dropped
  }
  if (!rootCanvas) {
    eng::Log::Error("UIManager: no rootCanvas for fly tips");
    return nullptr;
  }
  return Util::CreateItem<MessageTipUI>(messageTipUI, rootCanvas->node());
}

void UIManager::ShowFlyTipRepeat() {
  if (tipDataQueue.empty()) {
    isShowFlyTip = false;
    return;
  }
  isShowFlyTip = true;
  FlyTipData data = std::move(tipDataQueue.front());
  // The tip leaves the queue before a panel is sought, so when none can be had that tip is dropped
  // and the chain carries on with the next.
  tipDataQueue.pop_front();
  if (MessageTipUI* panel = TakeTipPanel()) {
    // The callback runs later, when either object may be gone, so both are held by handle. Putting
    // the panel back in the list is what makes it idle again.
    eng::Handle<UIManager> self(this);
    eng::Handle<MessageTipUI> back(panel);
    panel->ShowTip(
        data.tip,
        [self, back] {
          if (self && back) self->messageTipList.push_back(back);
        },
        data.duration);
    panel->node()->SetAsLastSibling();
  }
  Invoke("ShowFlyTipRepeat", kFlyTipInterval, [this] { ShowFlyTipRepeat(); });
}

void UIManager::Update() {
  DropBlockerWhenSettled();
  PauseWhenBackgrounded();
  using eng::PadButton;
  if (eng::Input::GetKeyDown(eng::Key::Escape) || eng::Input::GetPadButtonDown(PadButton::B) ||
      eng::Input::GetPadButtonDown(PadButton::Back))
    Back();
  UpdateFocus();
}

// A focus-transparent panel is passed over and the search goes on beneath it. A panel that takes
// no focus ends the search with null, so the panels under it get no keys either.
BasePanelUI* UIManager::FocusPanel() const {
  // The canvas draws in sibling order, so the last shown panel in tree order is the topmost.
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
    BasePanelUI* panel = it->Get();
    if (!panel || !panel->IsShow() || !panel->rootRect->node()->ActiveInHierarchy() || panel->FocusTransparent())
      continue;
    return panel->TakesFocus() ? panel : nullptr;
  }
  return nullptr;
}

void UIManager::UpdateFocus() {
  eng::UiSystem* ui = eng::UiSystem::Current();
  if (!ui) return;
  eng::FocusScope scope;
  // In play the keys steer the sheep, whatever is still on screen.
  const GameCtrl* gc = GameCtrl::Instance();
  const bool playing = gc && gc->gameState == EGameState::Play;
  BasePanelUI* panel = playing ? nullptr : FocusPanel();
  // Copied before the flag is overwritten, so the first frame after play still reports that the
  // keys were steering.
  scope.overPlay = playedLastFrame_;
  playedLastFrame_ = playing;
  if (panel) {
    scope.root = panel->rootRect->node();
    scope.serial = panel->ShowSerial();
    scope.first = panel->FocusFirst();
    eng::Handle<BasePanelUI> held(panel);
    scope.takeMove = [held](eng::FocusDir dir) { return held && held->OnFocusMove(dir); };
  }
  const bool blocked =
      IsInputBlocked() || typingLastFrame_ || AnyFieldTyping() || (panel && panel->CapturesKeys());
  ui->Navigator().Update(scope, eng::InputSystem::Current(), blocked, static_cast<float>(eng::Time::Delta()));
}

// The request can outlive the frame that raised it. Going to the background in mid-fade sets the
// flag, the following frames stop at the blocked test, and the first free frame issues the pause
// once. Leaving play in the meantime cancels it.
void UIManager::PauseWhenBackgrounded() {
  GameCtrl* gc = GameCtrl::Instance();
  const bool playing = gc && gc->GameState() == EGameState::Play;
  if (eng::Input::WentToBackground()) pauseOnBackground_ = playing;
  if (!pauseOnBackground_) return;
  if (!playing) {
    pauseOnBackground_ = false;  // left play some other way meanwhile
    return;
  }
  if (IsInputBlocked()) return;
  pauseOnBackground_ = false;
  if (PlayUI* play = ingame::Panel<PlayUI>(&GameCtrl::playUI, "playUI"); play && play->IsShow()) play->OnBack();
}

void UIManager::LateUpdate() {
  typingLastFrame_ = AnyFieldTyping();
}

bool UIManager::AnyFieldTyping() const {
  for (const auto& f : fields_)
    if (f && f->IsFocused()) return true;
  return false;
}

void UIManager::BlockInput(float seconds) {
  // A shorter wait cannot cut a longer one: with presses held until 10.0, asking at 9.5 for 0.2
  // seconds leaves 10.0, while asking for 1 second moves it to 10.5.
  blockedUntil_ = std::max(blockedUntil_, eng::Time::Now() + seconds);
  if (inputBlocker) inputBlocker->SetActive(true);
}

void UIManager::DropBlockerWhenSettled() {
  if (inputBlocker && inputBlocker->ActiveSelf() && eng::Time::Now() >= blockedUntil_ && !BasePanelUI::AnyClosing())
    inputBlocker->SetActive(false);
}

// The fade counts here but not in DropBlockerWhenSettled, so this can be true with the catcher
// already down. Without a game controller or a mask, no fade is assumed.
bool UIManager::IsInputBlocked() const {
  if (eng::Time::Now() < blockedUntil_ || BasePanelUI::AnyClosing()) return true;
  GameCtrl* gc = GameCtrl::Instance();
  const MaskUI* mask = gc && gc->maskUI ? gc->maskUI->GetComponent<MaskUI>() : nullptr;
  return mask && mask->IsFading();
}

namespace {
struct OverlayBack {
  eng::Handle<eng::Component> owner;
  std::function<bool()> onBack;
};
// Built on first use and shared by the whole program, so a dialog can register before any manager
// exists.
std::vector<OverlayBack>& OverlayBacks() {
  static std::vector<OverlayBack> handlers;
  return handlers;
}
}  // namespace

void UIManager::AddOverlayBack(eng::Handle<eng::Component> owner, std::function<bool()> onBack) {
  OverlayBacks().push_back({owner, std::move(onBack)});
}

void UIManager::Back() {
  if (IsInputBlocked() || typingLastFrame_ || AnyFieldTyping()) return;
  std::vector<OverlayBack>& overlays = OverlayBacks();
  // Handlers whose owner is gone are removed only here, when a back step gets past the blocked and
  // typing tests.
  std::erase_if(overlays, [](const OverlayBack& o) { return !o.owner; });
  // Latest first; a copy, since answering may add or drop handlers.
  const std::vector<OverlayBack> asked(overlays.rbegin(), overlays.rend());
  // One handler may destroy the owner of another still in the copy, so the owner is tested again
  // just before the call.
  for (const OverlayBack& o : asked)
    if (o.owner && o.onBack()) return;
  // The canvas draws in sibling order, so the last shown panel in tree order is the topmost.
  std::vector<BasePanelUI*> panels;
  node()->GetComponentsInChildren(panels);
  for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
    BasePanelUI* panel = *it;
    if (!panel->IsShow() || !panel->rootRect->node()->ActiveInHierarchy()) continue;
    // After a false answer the loop goes on over raw pointers, so an OnBack that returns false
    // must not destroy other panels.
    if (panel->OnBack()) return;
  }
}

// Without a message box the request is logged and dropped, and the callback never runs.
void UIManager::ShowOneBtnBox(const std::string& content, const std::string& btnText,
                              BtnEventCallBack callBack) {
  if (!messageBoxUI) {
    eng::Log::Error("UIManager: no messageBoxUI");
    return;
  }
  // The one-button call takes the callback before the label, whereas the two-button call takes
  // both labels first.
  messageBoxUI->ShowMessageOneBtn(content, std::move(callBack), btnText);
}

void UIManager::ShowTwoBtnBox(const std::string& content, const std::string& okText,
                              const std::string& cancelText, BtnEventCallBack okCallBack,
                              BtnEventCallBack cancelCallBack) {
  if (!messageBoxUI) {
    eng::Log::Error("UIManager: no messageBoxUI");
    return;
  }
  messageBoxUI->ShowMessageTwoBtn(content, okText, cancelText, std::move(okCallBack),
                                  std::move(cancelCallBack));
}

// The bound ShowFlyTip and ShowOneBtnBox are the text-only forms, so callers by name cannot choose
// a duration, a button label or a callback.
void UIManager::Bind(eng::TypeBuilder<UIManager>& b) {
  b.Field("canvasScaler", &UIManager::canvasScaler)
      .Field("rootCanvas", &UIManager::rootCanvas)
      .Field("messageBoxUI", &UIManager::messageBoxUI)
      .Field("messageTipUI", &UIManager::messageTipUI)
      .Field("thanksUI", &UIManager::thanksUI)
      .Field("giftCodeUI", &UIManager::giftCodeUI)
      .Field("loadingPanel", &UIManager::loadingPanel)
      .Field("inputBlocker", &UIManager::inputBlocker)
      .Property("inputBlocked", &UIManager::IsInputBlocked)
      .Op("Back", &UIManager::Back)
      .Property("isShowFlyTip", &UIManager::isShowFlyTip)
      .Property("idleTips", [](const UIManager& m) { return static_cast<int>(m.messageTipList.size()); })
      .Op("ShowFlyTip", &UIManager::ShowFlyTipText)
      .Op("ShowOneBtnBox", &UIManager::ShowOneBtnBoxText);
}
