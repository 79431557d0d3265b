#pragma once
// The gift-code panel: the player types a code, OK checks its length and hands it to the
// redemption client; the panel stays open while the service answers.
#include <string>
#include <string_view>

#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/UIText.hpp"
#include "shell/GiftCodeManager.hpp"
#include "ui/BasePanelUI.hpp"

class GiftCodeUI : public BasePanelUI {
 public:
  static constexpr int kMinCodeLength = 10;  // characters, after trimming
  static constexpr int kMaxCodeLength = 15;

  eng::Handle<eng::Button> backBtn;
  eng::Handle<eng::Button> okBtn;
  eng::Handle<eng::InputField> inputField;
  GiftCodeCallBack gcCallBack;
  eng::Handle<eng::UIText> okText;
  eng::Handle<eng::UIText> tipText;

  void BtnEvent() override;
  using BasePanelUI::Show;
  void Show(GiftCodeCallBack cb);
  // For listener lists: opens the panel with no reward callback.
  void ShowPanel() { Show(GiftCodeCallBack{}); }
  void OnOkClick();
  bool OnBack() override { return PressButton(backBtn.Get()) || true; }

  // White space cut from both ends; the code's length in characters, not bytes.
  static std::string Trim(std::string_view text);
  static bool IsCodeLengthOk(std::string_view trimmed);

  static void Bind(eng::TypeBuilder<GiftCodeUI>& b);

 private:
  void SetTexts();
};
