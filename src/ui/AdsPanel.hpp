#pragma once
// The cross-promotion carousel: one page at a time, previous and next wrap around, and the act
// button follows the page's link, then closes the carousel for good.
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/AdsPanelData.hpp"
#include "ui/BackgroundFitter.hpp"
#include "ui/BasePanelUI.hpp"

class AdsPanel : public BasePanelUI {
 public:
  eng::Handle<eng::Button> leftButton, rightButton, freePlayButton;
  eng::Handle<eng::UIText> freeButtonText;
  eng::Handle<BackgroundFitter> background;
  std::vector<AdsPanelData> data;
  int curIndex = 0;

  void BtnEvent() override;
  void ShowAds();
  void UpdateBackground(int i);
  void Next();
  void Previous();
  void FreePlayBtnClick();

  static void Bind(eng::TypeBuilder<AdsPanel>& b);
};
