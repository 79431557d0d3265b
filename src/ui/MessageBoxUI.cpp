/*
 * Fills one reusable box with a text, labels and callbacks, and shows it. The callbacks wait in
 * the box until a button is pressed; the handler then plays the sound, runs the matching callback
 * if there is one, and hides the box.
 */
#include "ui/MessageBoxUI.hpp"

#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "game/SoundHook.hpp"

void MessageBoxUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (okButton) okButton->onClick.AddListener([this] { OnOKBtnClick(); }, this);
  if (cancelButton) cancelButton->onClick.AddListener([this] { OnCancelBtnClick(); }, this);
}

void MessageBoxUI::OnRealse() {
  BasePanelUI::OnRealse();
  // Dropping the callbacks also frees whatever they captured.
  OKCallBack = nullptr;
  CancelCallBack = nullptr;
}

void MessageBoxUI::ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack,
                                     const std::string& _okText) {
  OKCallBack = std::move(callBack);
  if (contentText) contentText->SetText(content);
  // The two-button form switches this button on again, so the two forms can follow each other in
  // any order.
  if (cancelButton) cancelButton->node()->SetActive(false);
  // The label outlasts the call: after a box with "Yes", one with an empty text still reads "Yes".
  if (!_okText.empty() && okText) okText->SetText(_okText);
  BasePanelUI::Show();
}

void MessageBoxUI::ShowMessageTwoBtn(const std::string& content, const std::string& ok,
                                     const std::string& cancel, BtnEventCallBack _okCallBack,
                                     BtnEventCallBack _cancelCallBack) {
  // Both callbacks are replaced together, so neither button can run one from an earlier box.
  OKCallBack = std::move(_okCallBack);
  CancelCallBack = std::move(_cancelCallBack);
  if (cancelButton) cancelButton->node()->SetActive(true);
  if (contentText) contentText->SetText(content);
  if (!ok.empty() && okText) okText->SetText(ok);
  if (!cancel.empty() && cancelText) cancelText->SetText(cancel);
  BasePanelUI::Show();
}

void MessageBoxUI::OnOKBtnClick() {
  PlaySound("ButtonUI");
  // A copy: the callback may open the box again with new callbacks.
  if (BtnEventCallBack cb = OKCallBack) cb();
  Hide();
}

void MessageBoxUI::OnCancelBtnClick() {
  PlaySound("ButtonUI");
  // An empty callback is allowed; the press then only closes the box.
  if (BtnEventCallBack cb = CancelCallBack) cb();
  Hide();
}

void MessageBoxUI::Bind(eng::TypeBuilder<MessageBoxUI>& b) {
  b.Field("contentText", &MessageBoxUI::contentText)
      .Field("okButton", &MessageBoxUI::okButton)
      .Field("okText", &MessageBoxUI::okText)
      .Field("cancelButton", &MessageBoxUI::cancelButton)
      .Field("cancelText", &MessageBoxUI::cancelText)
      .Op("OnOKBtnClick", &MessageBoxUI::OnOKBtnClick)
      .Op("OnCancelBtnClick", &MessageBoxUI::OnCancelBtnClick);
}
