#pragma once
// Owns the service panels every part of the program shares (message box, fly tips, loading
// panel, thanks letter, gift-code panel) and gives the root canvas its reference resolution.
// It sits on the root canvas's node, whose rectangle is the canvas's.
//
// Fly tips are copies of a template (`messageTipUI`, a layout file below data/), made when more
// tips are up at once than there are idle copies; hidden copies wait in `messageTipList`.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/AdsPanelData.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/FlyTipData.hpp"
#include "ui/LoadingPanel.hpp"
#include "ui/MessageBoxUI.hpp"
#include "ui/MessageTipUI.hpp"
#include "ui/ThanksUI.hpp"

class UIManager : public Singleton<UIManager> {
 public:
  using BtnEventCallBack = BasePanelUI::BtnEventCallBack;
  static constexpr float kFlyTipInterval = 0.3f;  // seconds between queued tips starting
  static constexpr eng::Vec2 kPortraitResolution{750, 1334};
  static constexpr eng::Vec2 kLandscapeResolution{1334, 750};

  eng::Handle<eng::CanvasScaler> canvasScaler;
  eng::Handle<eng::Canvas> rootCanvas;
  eng::Handle<MessageBoxUI> messageBoxUI;
  std::string messageTipUI = "UI/MessageTipUI";  // template of the fly-tip panels
  eng::Handle<ThanksUI> thanksUI;  // shown by the ad mediation every few reward videos
  // Panels of other screens, reached by their registered operations.
  eng::Handle<eng::Node> giftCodeUI;
  eng::Handle<LoadingPanel> loadingPanel;
  std::deque<eng::Handle<MessageTipUI>> messageTipList;  // idle fly-tip panels
  std::deque<FlyTipData> tipDataQueue;                   // first in, first out
  bool isShowFlyTip = false;
  // A full-screen catcher above every screen, up while a panel pops in or shrinks away or a page
  // slides, so that a press mid-animation does nothing.
  eng::Handle<eng::Node> inputBlocker;
  // The promotion carousel's pages: another of the maker's titles, then the player group. The
  // links are settings ("adsPromoUrl", "qqGroupUrl").
  std::vector<AdsPanelData> adsDataArray;

  UIManager();
  void Awake() override { SetInstance(this); }
  void Start() override;
  // Reads the back key: Escape, or a game controller's B or Back.
  void Update() override;
  // The topmost shown panel that takes keyboard focus, or null (play, where the keys steer).
  BasePanelUI* FocusPanel() const;
  // Notes whether a text field is being typed in, for the next frame's back key.
  void LateUpdate() override;

  // Presses wait for `seconds` (the longest of overlapping waits counts).
  void BlockInput(float seconds);
  // Takes the catcher down once no wait holds it; a closing panel calls it as its close ends, so
  // the first press after the close lands.
  void DropBlockerWhenSettled();
  // True while presses wait: an animation holds the catcher up (a panel closing among them) or
  // the fade covers the screen.
  bool IsInputBlocked() const;
  // One step back, taken by the topmost shown panel that has a use for it: closes a dialog,
  // pauses or resumes play, leaves a menu, asks to quit on the main menu. Nothing while presses
  // wait or while a text field is being typed in (the back key ends the typing there).
  void Back();
  // A dialog drawn above every menu (the start-up update dialog lives in another scene's canvas)
  // answers the back key before any panel: `onBack` returns true when it took the key. Kept until
  // `owner` is gone.
  static void AddOverlayBack(eng::Handle<eng::Component> owner, std::function<bool()> onBack);
  // The game went to the background (its window lost the focus or was minimised): a level in
  // play pauses as the pause button would, once presses no longer wait (a fade, a closing
  // panel). A level not in play (menus, the hint, the result) is left as it is.
  void PauseWhenBackgrounded();

  // Portrait screens get 750 x 1334, landscape and square ones 1334 x 750.
  static eng::Vec2 ReferenceResolutionFor(int screenWidth, int screenHeight);

  // Null (logged) when the manager's node has no layout rectangle.
  eng::RectTransform* GetLayoutRect();
  // The picture path of a game icon below UI/Art/ICON/; empty (logged) when it is missing.
  std::string GetGameIcon(const std::string& _iconName);

  void ShowFlyTip(const std::string& tip, float durTime);
  void ShowOneBtnBox(const std::string& content, const std::string& btnText, BtnEventCallBack callBack);
  void ShowTwoBtnBox(const std::string& content, const std::string& okText, const std::string& cancelText,
                     BtnEventCallBack okCallBack, BtnEventCallBack cancelCallBack);

  // For listener lists and scripts: a two-second fly tip, a one-button box with the text given
  // and no callback.
  void ShowFlyTipText(const std::string& tip) { ShowFlyTip(tip, 2.f); }
  void ShowOneBtnBoxText(const std::string& content) { ShowOneBtnBox(content, "", nullptr); }

  static void Bind(eng::TypeBuilder<UIManager>& b);

 private:
  void ShowFlyTipRepeat();
  double blockedUntil_ = 0;  // game seconds
  // A field ends its typing on the back key before Update sees the key, so the frame before
  // is the one that tells whether the key was meant for the field.
  bool typingLastFrame_ = false;
  bool playedLastFrame_ = false;  // the keys steered the sheep in the last frame
  bool pauseOnBackground_ = false;  // backgrounded in play; the pause waits for presses
  std::vector<eng::Handle<eng::InputField>> fields_;  // the layout's text fields, found at start
  std::vector<eng::Handle<BasePanelUI>> panels_;       // the layout's screens in tree order, found at start
  bool AnyFieldTyping() const;
  MessageTipUI* TakeTipPanel();
  void UpdateFocus();
};
