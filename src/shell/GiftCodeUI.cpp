/*
 * Runs the panel where the player types a gift code. Show empties the input, brings the panel to
 * the front and keeps the caller's callback; the OK button trims the text, checks its length and
 * passes code and callback to GiftCodeManager. The panel does not see the service's answer, which
 * goes from the manager to the callback or to a fly tip.
 */
#include "shell/GiftCodeUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "game/SoundHook.hpp"
#include "ui/UIManager.hpp"

void GiftCodeUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (backBtn) backBtn->onClick.AddListener([this] { Hide(); }, this);
  if (okBtn) okBtn->onClick.AddListener([this] { OnOkClick(); }, this);
}

void GiftCodeUI::Show(GiftCodeCallBack cb) {
  if (inputField) inputField->Clear();
  BasePanelUI::Show();
  // Being the last sibling puts the panel after the other children of its parent.
  node()->SetAsLastSibling();
  gcCallBack = std::move(cb);
  SetTexts();
}

void GiftCodeUI::SetTexts() {
  const Localization* loc = Localization::Instance();
  if (!loc) return;
  if (okText) okText->SetText(loc->GetString(TextKey::GiftOk));
  if (tipText) tipText->SetText(loc->GetString(TextKey::GiftTip));
}

// Removes ASCII white space at both ends and keeps it inside: in "  AB C " the first kept index is
// 2 and the last 5, so 4 characters, "AB C", remain. Text of blanks alone gives an empty string.
std::string GiftCodeUI::Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

// Counts UTF-8 characters, not bytes, because continuation bytes have the top bits 10. "né" is
// three bytes but counts as 2. Both limits are inclusive.
bool GiftCodeUI::IsCodeLengthOk(std::string_view trimmed) {
  int chars = 0;
  for (unsigned char c : trimmed)
    if ((c & 0xC0) != 0x80) ++chars;  // count lead bytes only
  return chars >= kMinCodeLength && chars <= kMaxCodeLength;
}

void GiftCodeUI::OnOkClick() {
  PlaySound("ButtonUI");
  const std::string code = Trim(inputField ? inputField->Text() : std::string());
  if (!IsCodeLengthOk(code)) {
    if (UIManager* ui = UIManager::Instance()) {
      const Localization* loc = Localization::Instance();
      ui->ShowFlyTip(loc ? loc->GetString(TextKey::GiftWrongCode) : std::string(), GiftCodeManager::kTipSeconds);
    }
    // A rejected code is cleared, while an accepted one stays in the field.
    if (inputField) inputField->Clear();
    return;
  }
  // The callback is passed as a copy, so the panel still holds it and a second code can be
  // redeemed without another Show.
  if (GiftCodeManager* manager = GiftCodeManager::Instance()) manager->UseGiftCode(code, gcCallBack);
}

void GiftCodeUI::Bind(eng::TypeBuilder<GiftCodeUI>& b) {
  b.Field("backBtn", &GiftCodeUI::backBtn)
      .Field("okBtn", &GiftCodeUI::okBtn)
      .Field("inputField", &GiftCodeUI::inputField)
      .Field("okText", &GiftCodeUI::okText)
      .Field("tipText", &GiftCodeUI::tipText)
      .Op("Show", &GiftCodeUI::ShowPanel)
      .Op("OnOkClick", &GiftCodeUI::OnOkClick);
}
