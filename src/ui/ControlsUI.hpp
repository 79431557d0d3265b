#pragma once
// The controls over the settings screen: walk left, walk right and jump, each with its keyboard
// key and its controller button. Pressing one waits for the next key (or controller button) and
// binds it; a key another action has is swapped, never lost. The back key (Escape, B) while
// waiting cancels the wait. Reset brings every default back.
#include <vector>

#include "engine/input/InputBindings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/BasePanelUI.hpp"

class ControlsUI : public BasePanelUI {
 public:
  // In the order of eng::InputAction: walk left, walk right, jump.
  std::vector<eng::Handle<eng::Button>> keyButtons, padButtons;
  std::vector<eng::Handle<eng::UIText>> keyTexts, padTexts;
  eng::Handle<eng::Button> resetBtn;
  eng::Handle<eng::UIText> hintText;  // says what a press waits for

  void BtnEvent() override;
  using BasePanelUI::Show;
  void Show() override;
  void Hide() override;
  void Update() override;
  bool OnBack() override;

  void Listen(int action, bool pad);
  bool IsListening() const { return listening_ >= 0; }
  bool CapturesKeys() const override { return IsListening(); }
  void Refresh();

  // What a key or controller button is called on the screen in the current language.
  static std::string KeyLabel(eng::Key key);
  static std::string PadLabel(eng::PadButton button);

  static void Bind(eng::TypeBuilder<ControlsUI>& b);

 private:
  void StopListening();
  int listening_ = -1;  // the action waiting for a key, -1 when none
  bool listeningPad_ = false;
  long listenFrom_ = 0;  // the frame from which presses count: not the press that started it
};
