/*
 * Sets the rating text afresh on Show and, when the button is pressed, sends the player to the
 * running title's store page. The channel picks the route: on Pelto the app bridge gets the
 * title's id, elsewhere the title's catalogue row supplies the address.
 */
#include "shell/RateUsPanel.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/AppBridge.hpp"
#include "engine/scene/Node.hpp"
#include "game/SoundHook.hpp"
#include "shell/VexoGameCatalog.hpp"

void RateUsPanel::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (rateButton) rateButton->onClick.AddListener([this] { OnRateClick(); }, this);
}

void RateUsPanel::Show() {
  if (const Localization* loc = Localization::Instance(); loc && contentText)
    contentText->SetText(loc->GetString(TextKey::RateUsContent));
  BasePanelUI::Show();
  node()->SetAsLastSibling();
}

void RateUsPanel::OnRateClick() {
  PlaySound("ButtonUI");
  VexoGameCatalog& catalog = VexoGameCatalog::Get();
  const EGameType self = CurrentGameType();
  // Off the Pelto channel a title without a row gives a null pointer, which OpenGameOnMarket logs
  // without opening anything.
  if (CurrentChannel() == EChannelType::Pelto) eng::AppBridge::OpenOnPelto(catalog.PeltoGameId(self));
  else VexoGameCatalog::OpenGameOnMarket(catalog.GetCurVexoGameData(self), false, CurrentChannel());
}

void RateUsPanel::Bind(eng::TypeBuilder<RateUsPanel>& b) {
  b.Field("rateButton", &RateUsPanel::rateButton)
      .Field("contentText", &RateUsPanel::contentText)
      .Op("Show", static_cast<void (RateUsPanel::*)()>(&RateUsPanel::Show))
      .Op("OnRateClick", &RateUsPanel::OnRateClick);
}
