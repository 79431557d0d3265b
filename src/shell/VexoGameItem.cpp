/*
 * Shows one promoted title on a card and opens its store page on a press. Each activation runs
 * UpdateAds, which finds a row and hands it to Init for the texts and icon. hasData_ records
 * whether a row was found, and OnPress does nothing without one. A card with no row or no icon
 * switches its node off; activating it again makes a new attempt.
 */
#include "shell/VexoGameItem.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/AppBridge.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "shell/VexoGameCatalog.hpp"
#include "ui/UIManager.hpp"

void VexoGameItem::Start() {
  if (btn) btn->onClick.AddListener([this] { OnPress(); }, this);
}

void VexoGameItem::UpdateAds() {
  VexoGameCatalog& catalog = VexoGameCatalog::Get();
  // adType, not gameType, chooses the title; None asks for a random promoted one.
  const VexoGameData* found =
      adType == EGameType::None ? catalog.GetRandomAdGameData() : catalog.GetVexoGameData(adType);
  if (!found) {
    hasData_ = false;
    node()->SetActive(false);  // nothing to promote
    return;
  }
  Init(*found);
}

void VexoGameItem::Init(const VexoGameData& _data) {
  // A copy, so the card keeps its texts and addresses even if the catalogue is rebuilt later.
  data = _data;
  hasData_ = true;
  if (name) name->SetText(data.GameName());
  if (introduce) introduce->SetText(data.GameIntroduce());
  UIManager* ui = UIManager::Instance();
  // A missing UIManager counts the same as a missing icon: the empty path hides the card.
  const std::string picture = ui ? ui->GetGameIcon(data.iconName) : std::string();
  if (picture.empty()) {
    node()->SetActive(false);
    return;
  }
  if (icon) icon->SetSprite(picture);
  if (const Localization* loc = Localization::Instance()) {
    if (adText) adText->SetText(loc->GetString(TextKey::AdLabel));
    if (moreGameText) moreGameText->SetText(loc->GetString(TextKey::MoreGame));
  }
}

void VexoGameItem::OnPress() {
  if (!hasData_) return;
  // isPelto matters only outside the Chinese languages. Otherwise the channel picks the address,
  // for example androidUrl on GooglePlay.
  if (!IsChineseLanguage() && isPelto) {
    eng::Log::Info("call OpenOnPelto");
    eng::AppBridge::OpenOnPelto(VexoGameCatalog::Get().PeltoGameId(data.gameType));
    return;
  }
  VexoGameCatalog::OpenGameOnMarket(&data, false, CurrentChannel());
}

void VexoGameItem::Bind(eng::TypeBuilder<VexoGameItem>& b) {
  b.Field("isPelto", &VexoGameItem::isPelto)
      .Field("gameType", &VexoGameItem::gameType)
      .Field("btn", &VexoGameItem::btn)
      .Field("icon", &VexoGameItem::icon)
      .Field("name", &VexoGameItem::name)
      .Field("introduce", &VexoGameItem::introduce)
      .Field("adText", &VexoGameItem::adText)
      .Field("moreGameText", &VexoGameItem::moreGameText)
      .Field("adType", &VexoGameItem::adType)
      .Property("shownGame", [](const VexoGameItem& v) { return std::string(EnumNames(v.data.gameType).NameOf(v.data.gameType)); })
      .Op("UpdateAds", &VexoGameItem::UpdateAds)
      .Op("OnPress", &VexoGameItem::OnPress);
}
