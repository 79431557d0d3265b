#pragma once
// Asks for a rating; its button opens this game's page in the store of the channel (the
// publisher's store app on the Pelto channel). Nothing opens a store before the player asks.
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/BasePanelUI.hpp"

class RateUsPanel : public BasePanelUI {
 public:
  eng::Handle<eng::Button> rateButton;
  eng::Handle<eng::UIText> contentText;

  void BtnEvent() override;
  using BasePanelUI::Show;
  void Show() override;
  void OnRateClick();

  static void Bind(eng::TypeBuilder<RateUsPanel>& b);
};
