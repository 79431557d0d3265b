/*
 * Shows the panel, moves its node last among its siblings, then sets the tip text if present.
 */
#include "ui/LoadingPanel.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"

void LoadingPanel::Show(const std::string& tip) {
  BasePanelUI::Show();
  node()->SetAsLastSibling();
  if (loadingTip) loadingTip->SetText(tip);
}

void LoadingPanel::Bind(eng::TypeBuilder<LoadingPanel>& b) {
  b.Field("loadingTip", &LoadingPanel::loadingTip);
}
