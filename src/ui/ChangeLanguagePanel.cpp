/*
 * Keeps an index into languageList and moves it one entry per press, wrapping at the end. Start
 * points the index at the current language when the list has it, so the first press goes on to the
 * entry after it. With changeNow the new entry is made the language, the name redrawn and the
 * event raised, in that order.
 */
#include "ui/ChangeLanguagePanel.hpp"

#include "core/SoundManager.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void ChangeLanguagePanel::Start() {
  if (const Localization* loc = Localization::Instance()) {
    // The last matching entry wins; without a match the index stays where it is.
    for (size_t i = 0; i < languageList.size(); ++i)
      if (languageList[i] == loc->curLanguage) curLanguageIndex = static_cast<int>(i);
  }
  if (languageBtn) languageBtn->onClick.AddListener([this] { OnLanguageBtnClick(); }, this);
  ShowLanguageName();
}

void ChangeLanguagePanel::OnLanguageBtnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(ESound::ButtonUI, false, 1.f);
  // An empty list stops here, before the modulo below would divide by zero.
  if (languageList.empty()) {
    eng::Log::ErrorS("ChangeLanguagePanel: ", node()->Path(), " has an empty languageList");
    return;
  }
  // With three entries, index 2 becomes 3 % 3 = 0. A negative index can leave a negative
  // remainder, -5 giving -4 % 3 = -1, which the next line raises to 0.
  curLanguageIndex = (curLanguageIndex + 1) % static_cast<int>(languageList.size());
  if (curLanguageIndex < 0) curLanguageIndex = 0;
  const SystemLanguage entry = languageList[static_cast<size_t>(curLanguageIndex)];
  if (!changeNow) return;
  if (Localization* loc = Localization::Instance()) {
    loc->UpdateSystemLanguage(entry);
    loc->SetLanguage(entry);
  }
  ShowLanguageName();
  languageChangeEvent.Invoke();
}

void ChangeLanguagePanel::ShowLanguageName() {
  if (!languageNameText) return;
  // With changeNow the name comes from Localization, so it must be redrawn after the switch;
  // otherwise it comes from the list, and an index out of range leaves Unknown.
  SystemLanguage shown = SystemLanguage::Unknown;
  if (changeNow) {
    if (const Localization* loc = Localization::Instance()) shown = loc->curLanguage;
  } else if (curLanguageIndex >= 0 && static_cast<size_t>(curLanguageIndex) < languageList.size()) {
    shown = languageList[static_cast<size_t>(curLanguageIndex)];
  }
  languageNameText->SetText(Localization::GetLanguageShowName(shown));
}

void ChangeLanguagePanel::Bind(eng::TypeBuilder<ChangeLanguagePanel>& b) {
  b.Field("languageBtn", &ChangeLanguagePanel::languageBtn)
      .Field("languageNameText", &ChangeLanguagePanel::languageNameText)
      .Field("languageList", &ChangeLanguagePanel::languageList)
      .Field("curLanguageIndex", &ChangeLanguagePanel::curLanguageIndex)
      .Field("changeNow", &ChangeLanguagePanel::changeNow)
      .Field("languageChangeEvent", &ChangeLanguagePanel::languageChangeEvent);
}
