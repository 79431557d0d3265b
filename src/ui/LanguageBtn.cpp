/*
 * Keeps one language button's selection mark in step with Localization's current language. A press
 * hands the button's language to Localization and then pushes the language event, and each
 * registered button answers by redrawing its mark. The handler is registered only while the
 * component is enabled, so a button that was disabled refreshes itself on its next enable.
 */
#include "ui/LanguageBtn.hpp"

#include "core/SoundManager.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"

void LanguageBtn::OnEnable() {
  // Buttons inside a hidden screen miss the changes made meanwhile; catch up when shown again.
  if (started_) RefreshSelect();
  // Registering once per enabled period keeps the handler from being added twice. The flag stays
  // false when there is no event manager, so a later enable tries again.
  if (registered_) return;
  if (auto* events = VexoEvent::EventManager::Instance()) {
    events->Register(UConst::Event_LanguageChanage,
                     VexoEvent::EventHandler::Of(this, &LanguageBtn::OnLanguageChange));
    registered_ = true;
  }
}

void LanguageBtn::OnDisable() {
  if (!registered_) return;
  // Cleared even when no manager is found below, so that the next enable registers afresh.
  registered_ = false;
  if (auto* events = VexoEvent::EventManager::StoredInstance())
    events->UnRegister(UConst::Event_LanguageChanage,
                       VexoEvent::EventHandler::Of(this, &LanguageBtn::OnLanguageChange));
}

void LanguageBtn::Start() {
  if (languageText) languageText->SetText(Localization::GetLanguageShowName(curSystemLanguage));
  if (languageBtn) languageBtn->onClick.AddListener([this] { OnLanguageBtnClick(); }, this);
  // Set before the first refresh; until then OnEnable leaves the mark alone.
  started_ = true;
  RefreshSelect();
}

void LanguageBtn::OnLanguageBtnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(ESound::ButtonUI, false, 1.f);
  if (Localization* loc = Localization::Instance()) {
    loc->UpdateSystemLanguage(curSystemLanguage);
    loc->SetLanguage(curSystemLanguage);
  }
  // Pushed after Localization has been updated, because the handlers read the current language
  // from it rather than from the event.
  if (auto* events = VexoEvent::EventManager::Instance()) events->PushEvent(UConst::Event_LanguageChanage);
}

void LanguageBtn::RefreshSelect() {
  if (!selectImage) return;
  const Localization* loc = Localization::Instance();
  const bool current = loc && loc->curLanguage == curSystemLanguage;
  // With selectHide true the current language's button gives true != true, so its mark is off, and
  // the others give false != true, so theirs are on. With selectHide false it is the other way
  // round. Without a Localization no button counts as current.
  selectImage->node()->SetActive(current != selectHide);
}

void LanguageBtn::OnLanguageChange(eng::Object*, const VexoEvent::Event&) {
  RefreshSelect();
}

void LanguageBtn::Bind(eng::TypeBuilder<LanguageBtn>& b) {
  b.Field("languageBtn", &LanguageBtn::languageBtn)
      .Field("languageText", &LanguageBtn::languageText)
      .Field("selectImage", &LanguageBtn::selectImage)
      .Field("selectHide", &LanguageBtn::selectHide)
      .Field("curSystemLanguage", &LanguageBtn::curSystemLanguage);
}
