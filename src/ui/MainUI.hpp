#pragma once
// The main menu: the game's title, a start button that opens the chapter choice and a settings
// button that opens the settings screen above it.
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "game/GameScreens.hpp"
#include "ui/BasePanelUI.hpp"

class MainUI : public BasePanelUI, public IMainScreen {
 public:
  eng::Handle<eng::Button> startGameBtn;
  eng::Handle<eng::UIText> startGameText;  // text key "btn_play"
  eng::Handle<eng::Button> settingBtn;
  eng::Handle<eng::UIText> gameNameText;  // text key "gameName"
  eng::Handle<eng::Button> ageBtn;        // hidden at set-up, never shown
  // Desktop only (hidden on the phone, where the system leaves apps): asks whether to quit.
  eng::Handle<eng::Button> quitBtn;
  eng::Handle<eng::UIText> quitText;  // text key "btn_quit"

  void BtnEvent() override;
  using BasePanelUI::Show;
  void Show() override;

  void OnStartGameBtnClick();
  void OnSettingBtnClick();
  void OnQuitBtnClick();
  // The back key here asks whether to quit, as the Quit button does.
  bool OnBack() override;
  // The confirm box; its yes ends the game.
  static void AskQuit();

  static void Bind(eng::TypeBuilder<MainUI>& b);
};
