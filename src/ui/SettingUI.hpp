#pragma once
// The settings screen: music and effect volumes (the layout may also carry the one switch for
// both), the language, the way to the options and the controls, the privacy policy and user
// agreement links, and its texts in the current language. It is opened over the main menu and
// listens for language changes for the whole run (only its root is ever hidden).
#include <string>

#include "core/EventManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "ui/BasePanelUI.hpp"

class SettingUI : public BasePanelUI {
 public:
  eng::Handle<eng::Button> qqBtn;  // hidden on the AppleStore channel
  eng::Handle<eng::Button> soundBtn;
  eng::Handle<eng::Button> rateBtn;
  eng::Handle<eng::UiImage> soundOnImage, soundOffImage;
  eng::Handle<eng::Button> backBtn;
  eng::Handle<eng::Button> privacyBtn;
  eng::Handle<eng::Button> userBtn;  // hidden on the AppleStore channel
  eng::Handle<eng::UIText> privacyText, userText, titleText;
  // The music and effect volumes (a slider at zero switches that sound off), and the buttons to
  // the options and the controls.
  eng::Handle<eng::Slider> musicSlider, soundSlider;
  eng::Handle<eng::Button> optionsBtn, controlsBtn;
  eng::Handle<BasePanelUI> optionsUI, controlsUI;

  void OnEnable() override;
  void OnDisable() override;
  void BtnEvent() override;
  void Show() override;
  using BasePanelUI::Show;

  void OnBackBtnClick();
  bool OnBack() override { return PressButton(backBtn.Get()) || true; }
  void OnSoundBtnClick();
  void OnPrivacyBtnClick();
  void OnUserBtnClick();
  void OnQQBtnClick();
  void OnRateBtnClick();

  void RefreshTexts();
  void RefreshSoundImages();
  void RefreshSliders();

  // Whether the application shell names the AppleStore channel; false without a shell.
  static bool IsAppleStoreChannel();

  static void Bind(eng::TypeBuilder<SettingUI>& b);

 private:
  void OnLanguageChange(eng::Object* sender, const VexoEvent::Event& e);
  bool registered_ = false;
};
