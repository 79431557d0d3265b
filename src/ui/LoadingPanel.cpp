#include "ui/LoadingPanel.hpp"

#include "engine/scene/Node.hpp"

void LoadingPanel::Show(const std::string& tip) {
  BasePanelUI::Show();
  node()->SetAsLastSibling();
  if (loadingTip) loadingTip->SetText(tip);
}
