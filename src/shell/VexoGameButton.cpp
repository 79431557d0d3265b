/*
 * Looks up its title once in Start, keeps a copy of the row and opens that title's store page on a
 * press. found_ ties the two together: without a row the node is switched off and OnPress does
 * nothing.
 */
#include "shell/VexoGameButton.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "shell/VexoGameCatalog.hpp"
#include "ui/UIManager.hpp"

void VexoGameButton::Start() {
  const VexoGameData* data = VexoGameCatalog::Get().GetVexoGameData(gameType);
  found_ = data != nullptr;
  if (data) {
    vexoGameData = *data;
    // The Chinese name whatever the language: these buttons sit on Chinese-only layouts.
    if (nameText) nameText->SetText(data->name);
    UIManager* ui = UIManager::Instance();
    if (gameIcon && ui) gameIcon->SetSprite(ui->GetGameIcon(data->iconName));
  }
  node()->SetActive(found_);
  if (gameBtn) {
    // Cleared first, so that OnPress is the button's one listener and a press cannot open the page
    // twice.
    gameBtn->onClick.RemoveAllListeners();
    gameBtn->onClick.AddListener([this] { OnPress(); }, this);
  }
}

void VexoGameButton::OnPress() {
  // With isPelto false, the channel alone decides which address opens.
  if (found_) VexoGameCatalog::OpenGameOnMarket(&vexoGameData, false, CurrentChannel());
}

void VexoGameButton::Bind(eng::TypeBuilder<VexoGameButton>& b) {
  b.Field("gameType", &VexoGameButton::gameType)
      .Field("gameIcon", &VexoGameButton::gameIcon)
      .Field("nameText", &VexoGameButton::nameText)
      .Field("gameBtn", &VexoGameButton::gameBtn)
      .Op("OnPress", &VexoGameButton::OnPress);
}
