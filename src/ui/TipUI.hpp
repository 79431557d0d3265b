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
  void ClearGetTip() override { isGetTip = false; }

  void OnGetTipBtnClick();
  void OnSkipLevelBtnClick();
  void OnBackBtnClick();

  static void Bind(eng::TypeBuilder<TipUI>& b);
};
