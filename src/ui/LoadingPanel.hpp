#pragma once
// A panel with a tip text, shown in front of everything while something slow runs; its user
// hides it with Hide().
#include <string>

#include "engine/ui/UIText.hpp"
#include "ui/BasePanelUI.hpp"

class LoadingPanel : public BasePanelUI {
 public:
  eng::Handle<eng::UIText> loadingTip;

  using BasePanelUI::Show;
  void Show(const std::string& tip);
  // Loading waits for its work: the back key does nothing meanwhile.
  bool OnBack() override { return true; }

  static void Bind(eng::TypeBuilder<LoadingPanel>& b);
};
