/*
 * Pages through a copy of the UIManager's promotion list and follows the link of the page on
 * display. BtnEvent has to run first, since it fills data and wires the buttons; while data is
 * empty, ShowAds does not open the panel. ShowAds, Next and Previous all go through
 * UpdateBackground, which keeps the picture, button text and curIndex in step, and
 * FreePlayBtnClick acts on curIndex.
 */
#include "ui/AdsPanel.hpp"

#include "core/Localization.hpp"
#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "ui/UIManager.hpp"

void AdsPanel::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (UIManager* ui = UIManager::Instance()) data = ui->adsDataArray;
  if (leftButton) leftButton->onClick.AddListener([this] { Previous(); }, this);
  if (rightButton) rightButton->onClick.AddListener([this] { Next(); }, this);
  if (freePlayButton) freePlayButton->onClick.AddListener([this] { FreePlayBtnClick(); }, this);
}

void AdsPanel::ShowAds() {
  if (data.empty()) return;
  Show();
  // The random helper picks an element, not a position, so it is given the positions themselves:
  // three pages make {0, 1, 2}.
  std::vector<int> pages(data.size());
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int>(i);
  UpdateBackground(Util::GetRandomValueInArray(pages));
}

void AdsPanel::UpdateBackground(int i) {
  // An index out of range leaves the current page and curIndex as they were.
  if (i < 0 || i >= static_cast<int>(data.size())) return;
  const AdsPanelData& page = data[static_cast<size_t>(i)];
  if (background) background->SetImageSize(eng::UiSystem::FindPicture(page.imagePath));
  curIndex = i;
  if (freeButtonText) {
    if (const Localization* loc = Localization::Instance())
      freeButtonText->SetText(loc->GetString(page.tipType == ETipType::QUN ? TextKey::AdsJoinGroup : TextKey::AdsFreePlay));
  }
}

void AdsPanel::Next() {
  if (data.empty()) return;
  // With three pages, index 2 gives 3 >= 3 and wraps to 0.
  UpdateBackground(curIndex + 1 >= static_cast<int>(data.size()) ? 0 : curIndex + 1);
}

void AdsPanel::Previous() {
  if (data.empty()) return;
  // With three pages, index 0 gives -1 and wraps to 2.
  UpdateBackground(curIndex - 1 < 0 ? static_cast<int>(data.size()) - 1 : curIndex - 1);
}

void AdsPanel::FreePlayBtnClick() {
  // This also covers an empty list, where curIndex 0 is not below the size 0.
  if (curIndex < 0 || curIndex >= static_cast<int>(data.size())) return;
  const AdsPanelData& page = data[static_cast<size_t>(curIndex)];
  // Only APP_STORE pages use appID; the other kinds, QUN among them, open url.
  if (page.tipType == ETipType::APP_STORE) Util::OpenOnMarket(page.appID);
  else eng::Platform::OpenURL(page.url);
  OnClose();
}

void AdsPanel::Bind(eng::TypeBuilder<AdsPanel>& b) {
  b.Field("leftButton", &AdsPanel::leftButton)
      .Field("rightButton", &AdsPanel::rightButton)
      .Field("freePlayButton", &AdsPanel::freePlayButton)
      .Field("freeButtonText", &AdsPanel::freeButtonText)
      .Field("background", &AdsPanel::background)
      .Property("curIndex", &AdsPanel::curIndex)
      .Op("ShowAds", &AdsPanel::ShowAds)
      .Op("Next", &AdsPanel::Next)
      .Op("Previous", &AdsPanel::Previous)
      .Op("FreePlayBtnClick", &AdsPanel::FreePlayBtnClick);
}
