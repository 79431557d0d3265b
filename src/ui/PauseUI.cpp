/*
 * Moves the game between the paused and the playing state and wires the pause screen's buttons.
 * Show enters Menu_Pause. Resuming hides this panel and leaves it to PlayUI::Show to enter Play
 * again. The sound images are redrawn from SoundManager on each show and after each toggle.
 */
#include "ui/PauseUI.hpp"

#include "core/Localization.hpp"
#include "core/SoundManager.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "game/GameCtrl.hpp"
#include "game/SoundHook.hpp"
#include "ui/InGameScreens.hpp"
#include "ui/PlayUI.hpp"

void PauseUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (mainBtn) mainBtn->onClick.AddListener([this] { OnMainBtnClick(); }, this);
  if (soundBtn) soundBtn->onClick.AddListener([this] { OnSoundBtnClick(); }, this);
  // Continue and back share one handler, so both resume in the same way.
  if (continutBtn) continutBtn->onClick.AddListener([this] { OnContinueBtnClick(); }, this);
  if (backBtn) backBtn->onClick.AddListener([this] { OnContinueBtnClick(); }, this);
}

void PauseUI::Show() {
  BasePanelUI::Show();
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ChangeGameState(EGameState::Menu_Pause);
  if (pauseTitleText) pauseTitleText->SetText(Localization::Instance()->GetString(TextKey::PauseTitle));
  RefreshSoundImage();
}

void PauseUI::OnMainBtnClick() {
  PlaySound("ButtonUI");
  ingame::BackToMainMenu();
  Hide();
}

void PauseUI::OnSoundBtnClick() {
  PlaySound("ButtonUI");
  if (SoundManager* sound = SoundManager::Instance()) sound->SwitchSoundAndMusic();
  RefreshSoundImage();
}

void PauseUI::OnContinueBtnClick() {
  PlaySound("ButtonUI");
  Hide();
  // PlayUI::Show is what sets the state back to Play; without it this panel would be gone while
  // the game stayed in Menu_Pause.
  if (PlayUI* play = ingame::Panel<PlayUI>(&GameCtrl::playUI, "playUI")) play->Show();
}

void PauseUI::RefreshSoundImage() {
  SoundManager* sound = SoundManager::Instance();
  // False without a sound manager too, so the off image then shows.
  const bool on = sound && sound->soundOpen;
  if (soundOnImage) soundOnImage->node()->SetActive(on);
  if (soundOffImage) soundOffImage->node()->SetActive(!on);
}

void PauseUI::Bind(eng::TypeBuilder<PauseUI>& b) {
  b.Field("mainBtn", &PauseUI::mainBtn)
      .Field("soundBtn", &PauseUI::soundBtn)
      .Field("soundOnImage", &PauseUI::soundOnImage)
      .Field("soundOffImage", &PauseUI::soundOffImage)
      .Field("continutBtn", &PauseUI::continutBtn)
      .Field("backBtn", &PauseUI::backBtn)
      .Field("pauseTitleText", &PauseUI::pauseTitleText);
}
