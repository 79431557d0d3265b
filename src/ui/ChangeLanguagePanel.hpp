#pragma once
// One button that steps through a list of languages. With changeNow a press switches the
// language at once and raises languageChangeEvent (wired in the layout; nothing goes on the
// event bus); without it a press only moves the index.
#include <vector>

#include "core/Localization.hpp"
#include "engine/data/Events.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"

class ChangeLanguagePanel : public eng::Component {
 public:
  eng::Handle<eng::Button> languageBtn;
  eng::Handle<eng::UIText> languageNameText;
  std::vector<SystemLanguage> languageList;  // must not be empty
  int curLanguageIndex = 0;
  bool changeNow = false;
  eng::VoidEvent languageChangeEvent;

  void Start() override;

  void OnLanguageBtnClick();
  void ShowLanguageName();

  static void Bind(eng::TypeBuilder<ChangeLanguagePanel>& b);
};
