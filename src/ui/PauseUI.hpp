#pragma once
// The pause screen over the play screen: back to the main menu, sound on/off, resume. Pausing
// stops no clock; the level stands still because its actors only act in Play.
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "ui/BasePanelUI.hpp"

class PauseUI : public BasePanelUI {
 public:
  eng::Handle<eng::Button> mainBtn;
  eng::Handle<eng::Button> soundBtn;  // effects and music together
  eng::Handle<eng::UiImage> soundOnImage, soundOffImage;
  eng::Handle<eng::Button> continutBtn;
  eng::Handle<eng::Button> backBtn;
  eng::Handle<eng::UIText> pauseTitleText;

  void BtnEvent() override;
  using BasePanelUI::Show;
  void Show() override;

  void OnMainBtnClick();
  void OnSoundBtnClick();
  void OnContinueBtnClick();
  // The back key resumes, as continue does.
  bool OnBack() override { return PressButton(continutBtn.Get()) || PressButton(backBtn.Get()) || true; }
  // The images follow the sound manager's effects switch.
  void RefreshSoundImage();

  static void Bind(eng::TypeBuilder<PauseUI>& b);
};
