#pragma once
// The screens as the game flow sees them. The panels live in the UI layer above the flow; each
// one the controller drives implements its interface here, and the controller finds it on its
// panel node reference (GameCtrl::mainUI, playUI, resultUI, tipUI).
class IMainScreen {
 public:
  static constexpr const char* kPanel = "MainUI";
  virtual ~IMainScreen() = default;
  virtual void Show() = 0;
};

class IPlayScreen {
 public:
  static constexpr const char* kPanel = "PlayUI";
  virtual ~IPlayScreen() = default;
  // Enters Play.
  virtual void Show() = 0;
  // Switches the on-screen walking and jump controls on or off.
  virtual void CtrlBtn(bool isEnable) = 0;
};

class IResultScreen {
 public:
  static constexpr const char* kPanel = "ResultUI";
  virtual ~IResultScreen() = default;
  // Shows the win or loss and enters Menu_Result.
  virtual void Show(bool result) = 0;
};

class ITipScreen {
 public:
  static constexpr const char* kPanel = "TipUI";
  virtual ~ITipScreen() = default;
  // The hint is bought per attempt: every level load, replays included, locks it again.
  virtual void ClearGetTip() = 0;
};
