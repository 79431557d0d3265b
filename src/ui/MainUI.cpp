/*
 * Runs the main menu: its buttons lead to the chapter choice, the settings screen or a question
 * about quitting. BtnEvent attaches the handlers, while Show sets the game state and fills in the
 * texts. The chapter screen replaces the menu, whereas settings and the quit question leave it
 * shown. The quit button and the desktop back key both end in AskQuit.
 */
#include "ui/MainUI.hpp"

#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/SceneLookup.hpp"
#include "game/SoundHook.hpp"
#include "ui/ChapterUI.hpp"
#include "ui/SettingUI.hpp"
#include "ui/UIManager.hpp"

void MainUI::BtnEvent() {
  if (ageBtn) ageBtn->node()->SetActive(false);
  eng::Log::Info("Main ui btn Event");
  BasePanelUI::BtnEvent();
  if (startGameBtn) startGameBtn->onClick.AddListener([this] { OnStartGameBtnClick(); }, this);
  if (settingBtn) settingBtn->onClick.AddListener([this] { OnSettingBtnClick(); }, this);
  if (quitBtn) {
    quitBtn->node()->SetActive(!eng::Platform::IsMobile());
    quitBtn->onClick.AddListener([this] { OnQuitBtnClick(); }, this);
  }
}

void MainUI::Show() {
  BasePanelUI::Show();
  if (GameCtrl* gc = GameCtrl::Instance()) gc->ChangeGameState(EGameState::Menu_Main);
  // The texts are fetched at every show, not once at set-up, so they follow the strings
  // Localization gives at that time.
  if (Localization* loc = Localization::Instance()) {
    if (startGameText) startGameText->SetText(loc->GetString(TextKey::BtnPlay));
    if (gameNameText) gameNameText->SetText(loc->GetString(TextKey::GameName));
    if (quitText) quitText->SetText(loc->GetString(TextKey::BtnQuit));
  }
}

void MainUI::OnStartGameBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  ChapterUI* chapter = gc && gc->chapterUI ? gc->chapterUI->GetComponent<ChapterUI>() : nullptr;
  // Checked before Hide, so a missing chapter screen leaves the menu up instead of an empty
  // display.
  if (!chapter) {
    eng::Log::Error("MainUI: chapterUI is not set");
    return;
  }
  chapter->Show();
  Hide();
}

void MainUI::OnSettingBtnClick() {
  PlaySound("ButtonUI");
  GameCtrl* gc = GameCtrl::Instance();
  if (!gc) return;
  // The settings screen opens above the main menu, which stays shown.
  if (SettingUI* setting = ComponentOn<SettingUI>(gc->settingUI, "settingUI", "SettingUI")) setting->Show();
}

void MainUI::OnQuitBtnClick() {
  PlaySound("ButtonUI");
  AskQuit();
}

bool MainUI::OnBack() {
  if (eng::Platform::IsMobile()) return true;  // the phone's own back leaves the app
  PlaySound("ButtonUI");
  AskQuit();
  // The key counts as handled on every platform, so the result does not tell whether the question
  // was asked.
  return true;
}

void MainUI::AskQuit() {
  UIManager* ui = UIManager::Instance();
  Localization* loc = Localization::Instance();
  // The box needs the manager to show it and Localization for its wording; without either, nothing
  // is asked and the game goes on.
  if (!ui || !loc) {
    eng::Log::Error("MainUI: no UIManager or Localization to ask about quitting");
    return;
  }
  // Yes quits through the platform; no gets an empty callback, as there is nothing to undo.
  ui->ShowTwoBtnBox(loc->GetString(TextKey::QuitContent), loc->GetString(TextKey::QuitYes),
                    loc->GetString(TextKey::QuitNo), [] { eng::Platform::Quit(); }, nullptr);
}

void MainUI::Bind(eng::TypeBuilder<MainUI>& b) {
  b.Field("startGameBtn", &MainUI::startGameBtn)
      .Field("startGameText", &MainUI::startGameText)
      .Field("settingBtn", &MainUI::settingBtn)
      .Field("gameNameText", &MainUI::gameNameText)
      .Field("ageBtn", &MainUI::ageBtn)
      .Field("quitBtn", &MainUI::quitBtn)
      .Field("quitText", &MainUI::quitText)
      .Op("AskQuit", &MainUI::OnQuitBtnClick);
}
