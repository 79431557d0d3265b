#pragma once
// The thanks letter: every few reward videos the ad mediation shows it instead of a video, and
// taking the reward from it pays without one. Its close button hides it without paying.
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "game/IAdMediator.hpp"
#include "ui/BasePanelUI.hpp"

class ThanksUI : public BasePanelUI {
 public:
  eng::Handle<eng::UIText> contentText;
  eng::Handle<eng::Button> getRewardBtn;
  eng::Handle<eng::Button> qqBtn, gameInfoBtn;  // hidden every time the letter is shown
  eng::Handle<eng::UIText> getRewardText, qqText, gameInfoText;
  RewardVideoCallBack rewardCB;

  void BtnEvent() override;
  using BasePanelUI::Show;
  // Replaces the base's Show(callback): for the letter the callback is the reward, run by taking
  // it, never a hide callback.
  void Show(RewardVideoCallBack rewardCallBack) override;
  void GetReward();
  void OnGetRewardBtnClick();

  static void Bind(eng::TypeBuilder<ThanksUI>& b);

 private:
  void FillTexts();
  // The hidden buttons pay too, should a layout ever show them.
  void PayAndHide();
};
