/*
 * Runs a panel with two answers and two tappable phrases, for the first-start consent or for a
 * caller's own labels and callbacks. ShowConsent sets the texts in the player's language and goes
 * through ShowPrivacyUI, which fills in the game's name, places the links anew and stores the
 * callbacks before showing. Accepting stores 1 under Key_Show_Privacy, which stops later starts
 * from asking; refusing quits without storing anything.
 */
#include "shell/PrivacyUI.hpp"

#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/SoundHook.hpp"
#include "shell/VexoGameCatalog.hpp"

namespace {
void OpenDocument(const std::string& url, const char* what) {
  if (url.empty()) {
    eng::Log::ErrorS("PrivacyUI: no address set for the ", what);
    return;
  }
  eng::Platform::OpenURL(url);
}
}  // namespace

void PrivacyUI::Start() {
  BasePanelUI::Start();
  // A key never written reads as 0 and counts as not yet accepted.
  if (showOnFirstStart && eng::Prefs::GetInt(UConst::Key_Show_Privacy, 0) <= 0) ShowConsent();
}

void PrivacyUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (okButton) okButton->onClick.AddListener([this] { OnOKBtnClick(); }, this);
  if (cancelButton) cancelButton->onClick.AddListener([this] { OnCancelBtnClick(); }, this);
  RegisterLinks();
}

void PrivacyUI::RegisterLinks() {
  if (!hyperText) return;
  // This runs from BtnEvent and again at each ShowPrivacyUI; without clearing, the links would
  // pile up and one tap could open a document several times.
  hyperText->RemoveListeners();
  // The address is read at the tap, not here, so one loaded into UConst after this call is still
  // used.
  hyperText->OnClick(privacyStr, hyperColor, [](const std::string&) { OpenDocument(UConst::PrivacyUrl, "privacy policy"); });
  hyperText->OnClick(userAgreementStr, hyperColor,
                     [](const std::string&) { OpenDocument(UConst::UserAgreementUrl, "user agreement"); });
}

std::string PrivacyUI::FillGameName(std::string text, const std::string& gameName) {
  static const std::string kPlaceholder = "GameName";
  // The search resumes behind the inserted name, so a name that itself contains "GameName" cannot
  // loop forever. With "Fox", "GameName and GameName" becomes "Fox and Fox", the second search
  // starting at index 3. An empty name simply removes the placeholder.
  for (size_t at = text.find(kPlaceholder); at != std::string::npos; at = text.find(kPlaceholder, at + gameName.size()))
    text.replace(at, kPlaceholder.size(), gameName);
  return text;
}

void PrivacyUI::ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack _okCallBack,
                              BtnEventCallBack _cancelCallBack) {
  if (privacyText) {
    const VexoGameData* self = VexoGameCatalog::Get().GetCurVexoGameData(CurrentGameType());
    // The filled text is written back, so the placeholder is gone until someone sets a fresh text.
    // A game not found in the catalog counts as an empty name.
    privacyText->SetText(FillGameName(privacyText->text, self ? self->GameName() : std::string()));
  }
  RegisterLinks();  // the phrases' places follow the text
  OKCallBack = std::move(_okCallBack);
  CancelCallBack = std::move(_cancelCallBack);
  // An empty label keeps the text the button already has.
  if (!ok.empty() && okText) okText->SetText(ok);
  if (!cancel.empty() && cancelText) cancelText->SetText(cancel);
  Show();
  node()->SetAsLastSibling();
}

void PrivacyUI::ShowConsent() {
  const Localization* loc = Localization::Instance();
  if (!loc) return;
  // The phrases in the player's language; the Chinese ones stay when a language file has none.
  if (auto s = loc->GetString(TextKey::PrivacyLink); !s.empty()) privacyStr = s;
  if (auto s = loc->GetString(TextKey::UserAgreementLink); !s.empty()) userAgreementStr = s;
  // Must come before ShowPrivacyUI, which reads this text back to fill in the name and then
  // registers the phrases chosen above.
  if (privacyText) privacyText->SetText(loc->GetString(TextKey::PrivacyContent));
  ShowPrivacyUI(
      loc->GetString(TextKey::PrivacyOk), loc->GetString(TextKey::PrivacyCancel),
      [] {
        eng::Prefs::SetInt(UConst::Key_Show_Privacy, 1);
        eng::Log::Info("PrivacyUI: consent given");
      },
      [] {
        // Without consent the game does not go on.
        eng::Log::Info("PrivacyUI: consent refused, quitting");
        eng::Platform::Quit();
      });
}

void PrivacyUI::OnOKBtnClick() {
  PlaySound("ButtonUI");
  // Called through a copy, so a callback that opens the panel again and replaces OKCallBack does
  // not destroy itself while running. Hide comes afterwards and closes the panel in that case too.
  if (BtnEventCallBack cb = OKCallBack) cb();
  Hide();
}

// Unlike OK this does not hide the panel; a caller that wants it closed on Cancel must do so in
// its callback.
void PrivacyUI::OnCancelBtnClick() {
  PlaySound("ButtonUI");
  if (BtnEventCallBack cb = CancelCallBack) cb();
}

void PrivacyUI::Bind(eng::TypeBuilder<PrivacyUI>& b) {
  b.Field("hyperText", &PrivacyUI::hyperText)
      .Field("hyperColor", &PrivacyUI::hyperColor)
      .Field("privacyText", &PrivacyUI::privacyText)
      .Field("okButton", &PrivacyUI::okButton)
      .Field("okText", &PrivacyUI::okText)
      .Field("cancelButton", &PrivacyUI::cancelButton)
      .Field("cancelText", &PrivacyUI::cancelText)
      .Field("showOnFirstStart", &PrivacyUI::showOnFirstStart)
      .Op("ShowConsent", &PrivacyUI::ShowConsent)
      .Op("OnOKBtnClick", &PrivacyUI::OnOKBtnClick)
      .Op("OnCancelBtnClick", &PrivacyUI::OnCancelBtnClick);
}
