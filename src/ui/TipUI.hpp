#pragma once
// The hint screen: the current level's hint, unlocked by a reward video (or a thanks letter)
// once per loaded level. The skip-level button is hidden at set-up; its handler stays wired.
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "game/GameScreens.hpp"
#include "ui/BasePanelUI.hpp"

class TipUI : public BasePanelUI, public ITipScreen {
 public:
  eng::Handle<eng::UIText> titleText, contentText, getTipText, skipLevelText;
  eng::Handle<eng::Button> getTipBtn, skipLevelBtn, backBtn;
  bool isGetTip = false;  // the current level's hint is unlocked; the controller clears it at every load

  void Init() override;
  void BtnEvent() override;
  using BasePanelUI::Show;
  void Show() override;
  void UpdateTipContent();
  // Called at every level load, replays included. A replay that does not reload (the special
  // level LA_SheepFly, whose replay button only sends the sheep back) keeps the bought hint.
  void ClearGetTip() override {
    isGetTip = false;
    ++loadSerial_;
  }

  void OnGetTipBtnClick();
  void OnSkipLevelBtnClick();
  void OnBackBtnClick();
  bool OnBack() override { return PressButton(backBtn.Get()) || true; }

  static void Bind(eng::TypeBuilder<TipUI>& b);

 private:
  // Which loaded level a reward request belongs to: a reward that arrives after a reload pays
  // for the attempt it was bought in, not the new one.
  int loadSerial_ = 0;
};
