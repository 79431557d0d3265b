/*
 * Shows the update message and routes the player's answer to the callbacks given to Show. Start
 * wires the buttons and the back key once, and Show calls it itself so that the dialog works even
 * before the engine has started the component. Neither button closes the dialog; hiding it is left
 * to the callback.
 */
#include "shell/PeltoUpdatePanel.hpp"

#include "core/Localization.hpp"
#include "core/SoundManager.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Node.hpp"
#include "ui/UIManager.hpp"

namespace {
void ButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(ESound::ButtonUI, false, 1.f);
}
}  // namespace

void PeltoUpdatePanel::Start() {
  // Start can run twice, from Show and from the engine. A second pass would add the listeners
  // again and make one click run its callback twice.
  if (wired_) return;
  wired_ = true;
  if (okBtn) okBtn->onClick.AddListener([this] { OnOkBtnClick(); }, this);
  if (cancelBtn) cancelBtn->onClick.AddListener([this] { OnCancelBtnClick(); }, this);
  eng::Handle<PeltoUpdatePanel> self(this);
  // The back handler holds a handle, so once the panel is gone it answers false instead of calling
  // into it.
  UIManager::AddOverlayBack(self, [self] { return self && self->OnBack(); });
}

bool PeltoUpdatePanel::OnBack() {
  // A hidden dialog reports the key as unused.
  if (!IsShown()) return false;
  if (cancelBtn && cancelBtn->node()->ActiveInHierarchy()) {
    OnCancelBtnClick();
    return true;
  }
  // A forced update cannot be passed: back leaves the game (the phone's own back already does).
  if (!eng::Platform::IsMobile()) eng::Platform::Quit();
  return true;
}

void PeltoUpdatePanel::OnOkBtnClick() {
  ButtonSound();
  if (okCallBack) okCallBack();
}

void PeltoUpdatePanel::OnCancelBtnClick() {
  ButtonSound();
  if (cancelCallBack) cancelCallBack();
}

void PeltoUpdatePanel::Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB) {
  // Shown before Start has run when the reply comes in the frame the panel was made.
  Start();
  if (uiRoot) uiRoot->SetActive(true);
  okCallBack = std::move(okCB);
  cancelCallBack = std::move(cancelCB);
  const CheckUpdateResultData result = cud.result.value_or(CheckUpdateResultData{});
  if (cancelBtn) {
    // "1" hides Cancel and "2" shows it; any other value, or a missing result, leaves the button
    // as it was.
    if (result.force_update == "1") cancelBtn->node()->SetActive(false);
    if (result.force_update == "2") cancelBtn->node()->SetActive(true);
  }
  if (tipText) tipText->SetText(result.tiptxt.empty() ? DefaultTip() : result.tiptxt);
}

const std::string& PeltoUpdatePanel::DefaultTip() const {
  const Localization* loc = Localization::StoredInstance();
  // Without a Localization the language is unknown too, hence the same text as for Unknown.
  if (!loc) return tipStr;
  switch (loc->curLanguage) {
    case SystemLanguage::Unknown:
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return tipStr;
    default:
      return tipStrEnglish;
  }
}

bool PeltoUpdatePanel::IsShown() const {
  return uiRoot && uiRoot->ActiveInHierarchy();
}

void PeltoUpdatePanel::Bind(eng::TypeBuilder<PeltoUpdatePanel>& b) {
  b.Field("uiRoot", &PeltoUpdatePanel::uiRoot)
      .Field("tipText", &PeltoUpdatePanel::tipText)
      .Field("okBtn", &PeltoUpdatePanel::okBtn)
      .Field("cancelBtn", &PeltoUpdatePanel::cancelBtn)
      .Field("tipStr", &PeltoUpdatePanel::tipStr)
      .Field("tipStrEnglish", &PeltoUpdatePanel::tipStrEnglish)
      .Op("OnOkBtnClick", &PeltoUpdatePanel::OnOkBtnClick)
      .Op("OnCancelBtnClick", &PeltoUpdatePanel::OnCancelBtnClick)
      .Property("IsShown", &PeltoUpdatePanel::IsShown);
}
