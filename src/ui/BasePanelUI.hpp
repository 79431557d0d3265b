#pragma once
// The base of every screen panel: a component on a layout node that owns a root element whose
// own active flag is the panel's visibility. Panels are placed in the layout once and then only
// shown and hidden; the base gives them one life cycle (set-up once, show, hide with an optional
// hide callback, close and release), a close button that hides the panel, and drawing order.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

class BasePanelUI : public eng::Component {
 public:
  // The UI's callback: hide callbacks, message-box buttons, consent and exit callbacks. An empty
  // one means nothing to do.
  using BtnEventCallBack = std::function<void()>;

  BtnEventCallBack panelHideEvent;                // run by every Hide; set by Show(cb)
  eng::Handle<eng::RectTransform> rootRect;       // the visible root, a child element of the panel
  eng::Handle<eng::Button> closeBtn;              // optional; pressing it hides the panel
  eng::Handle<eng::RectTransform> curLayoutRect;  // cache of CurLayoutRect
  // Optional: the dialog window that pops in when the panel shows and shrinks away, its panel
  // fading, when it hides. Presses wait until either stands still.
  eng::Handle<eng::RectTransform> popTarget;

  // Where keyboard and controller focus starts when the panel is shown: the first of these that
  // can hold it (none: the first button in reading order).
  std::vector<eng::Handle<eng::Node>> firstFocus;

  static constexpr float kPopSeconds = 0.15f;
  static constexpr float kPopFromScale = 0.85f;
  static constexpr float kCloseSeconds = 0.12f;
  static constexpr float kCloseToScale = 0.85f;

  // The engine's first start of the panel runs its set-up. Panels overriding Start call this.
  void Start() override { Init(); }

  // Set-up, once: wires the buttons.
  virtual void Init();
  // Adds the button listeners; overrides run the base first.
  virtual void BtnEvent();
  // Runs Show(), then stores the callback (replacing any earlier one; empty clears it).
  virtual void Show(BtnEventCallBack onHideCallBack);
  virtual void Show();
  // Hides the root, then runs the stored hide callback. A panel with a pop target counts as
  // hidden at once (IsShow is false, the callback has run) while its window still shrinks away.
  virtual void Hide();
  // Hides the root without the callback, then releases the panel.
  virtual void OnClose();
  // Destroys the panel's own node.
  virtual void OnRealse();
  // The back key (Escape, a controller's B or Back) reached this shown panel, the topmost one.
  // True when the panel took it; false lets it on to the panel beneath. The base presses the
  // close button when there is one.
  virtual bool OnBack();

  // Focus (the UI manager drives it for the topmost shown panel). The element focus starts on;
  // a move the panel makes itself (true when it did, as a paged grid turns its page at its edge);
  // whether keys move a focus on this panel at all (false: the keys are the play's), and
  // whether the panel is passed over as if it were not there (fly tips).
  virtual eng::UiPointerTarget* FocusFirst();
  virtual bool OnFocusMove(eng::FocusDir /*dir*/) { return false; }
  virtual bool TakesFocus() const { return true; }
  virtual bool FocusTransparent() const { return false; }
  // The panel reads the keys itself for now (a rebinding waits for a key): focus keys rest.
  virtual bool CapturesKeys() const { return false; }
  // Counts the times the panel came up from hidden: a focus remembered for an earlier showing
  // is not brought back.
  unsigned ShowSerial() const { return showSerial_; }

  // The panel node's own layout rectangle, looked up once.
  eng::RectTransform* CurLayoutRect();
  // First sibling (drawn behind) or last (drawn in front); nothing without a layout rectangle.
  void SetAsFirst();
  void SetAsLast();
  // Shown and not on its way out.
  bool IsShow() const;
  // Hidden, but the root stays up until the window has shrunk away.
  bool IsClosing() const { return closing_; }
  // Some panel's close animation is running.
  static bool AnyClosing() { return closingCount_ > 0; }
  // How many closes have started so far: tells whether a step of play hid a panel.
  static uint64_t ClosesStarted() { return closesStarted_; }
  // The panel whose closing root holds `node` (or is it); null when none does.
  static BasePanelUI* ClosingOver(eng::Node* node);
  // Runs the button as a press would, if it is on screen and accepts presses.
  static bool PressButton(eng::Button* button);

  static void Bind(eng::TypeBuilder<BasePanelUI>& b);

 protected:
  // Only derived panels are placed in layouts.
  BasePanelUI() = default;
  ~BasePanelUI() override;

 private:
  void StartClose();
  void EndClose();  // the root goes off and the window's look comes back
  void RestoreLook();
  eng::Tween popTween_;
  eng::Tween closeTween_;
  bool closing_ = false;
  unsigned showSerial_ = 0;
  // The colours the fade started from, put back once the root is off (or shown again).
  std::vector<std::pair<eng::Handle<eng::Graphic>, eng::Color>> fadeFrom_;
  inline static int closingCount_ = 0;
  inline static uint64_t closesStarted_ = 0;
};
