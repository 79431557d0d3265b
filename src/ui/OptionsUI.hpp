#pragma once
// The options over the settings screen: full screen, reduced motion, larger text and sound
// cues, each a switch that takes effect at once and is kept with the preferences (full screen by
// the window itself).
#include "engine/ui/Toggle.hpp"
#include "ui/BasePanelUI.hpp"

class OptionsUI : public BasePanelUI {
 public:
  eng::Handle<eng::Toggle> fullScreenToggle;
  eng::Handle<eng::Toggle> reducedMotionToggle;
  eng::Handle<eng::Toggle> largerTextToggle;
  eng::Handle<eng::Toggle> soundCuesToggle;

  void BtnEvent() override;
  using BasePanelUI::Show;
  // Shows the switches as the settings stand now.
  void Show() override;
  void Refresh();

  static void Bind(eng::TypeBuilder<OptionsUI>& b);
};
