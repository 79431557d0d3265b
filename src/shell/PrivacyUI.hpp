#pragma once
// The consent dialog for the privacy policy and the user agreement. Its two link phrases open
// the documents; accepting runs the caller's callback and closes it, declining runs the other
// callback and leaves it up.
//
// With `showOnFirstStart` set the dialog is its own caller: on a device that has not accepted
// yet (the preference "showPrivacy" is not above 0) it opens when the main scene starts, in the
// player's language; accepting stores "showPrivacy" = 1, declining quits the game.
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/BasePanelUI.hpp"
#include "ui/PrivacyHyperText.hpp"

class PrivacyUI : public BasePanelUI {
 public:
  static constexpr const char* kPrivacyStr = "《隐私政策》";
  static constexpr const char* kUserAgreementStr = "《用户协议》";

  eng::Handle<PrivacyHyperText> hyperText;
  eng::Color hyperColor{0.2f, 0.45f, 0.85f, 1.f};
  std::string privacyStr = kPrivacyStr;
  std::string userAgreementStr = kUserAgreementStr;
  eng::Handle<eng::UIText> privacyText;
  eng::Handle<eng::Button> okButton;
  eng::Handle<eng::UIText> okText;
  eng::Handle<eng::Button> cancelButton;
  eng::Handle<eng::UIText> cancelText;
  BtnEventCallBack OKCallBack, CancelCallBack;
  bool showOnFirstStart = false;

  void Start() override;
  void BtnEvent() override;

  void ShowPrivacyUI(const std::string& ok, const std::string& cancel, BtnEventCallBack _okCallBack,
                     BtnEventCallBack _cancelCallBack);
  // The first-start consent in the current language.
  void ShowConsent();
  void OnOKBtnClick();
  void OnCancelBtnClick();
  // Consent is answered, never dismissed: the back key leaves the dialog up.
  bool OnBack() override { return PressButton(closeBtn.Get()) || true; }

  // "GameName" replaced everywhere by `gameName`.
  static std::string FillGameName(std::string text, const std::string& gameName);

  static void Bind(eng::TypeBuilder<PrivacyUI>& b);

 private:
  void RegisterLinks();
};
