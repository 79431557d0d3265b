/*
 * Keeps one label in step with the current language. Start registers for the language event and
 * fills the label, and each event runs Refresh again. registered_ records whether that
 * registration took place, so OnDestroy undoes only what Start did.
 */
#include "ui/UILocalText.hpp"

#include "core/Localization.hpp"
#include "core/UConst.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"

void UILocalText::Start() {
  if (!target) target = node()->GetComponent<eng::UIText>();
  if (auto* events = VexoEvent::EventManager::Instance()) {
    events->Register(UConst::Event_LanguageChanage,
                     VexoEvent::EventHandler::Of(this, &UILocalText::OnLanguageChange));
    registered_ = true;
  }
  Refresh();
}

void UILocalText::OnDestroy() {
  if (!registered_) return;
  // Takes the same event and method as in Start off the list, so that the manager does not call
  // into a destroyed component.
  if (auto* events = VexoEvent::EventManager::StoredInstance())
    events->UnRegister(UConst::Event_LanguageChanage,
                       VexoEvent::EventHandler::Of(this, &UILocalText::OnLanguageChange));
}

void UILocalText::OnLanguageChange(eng::Object*, const VexoEvent::Event&) {
  Refresh();
}

void UILocalText::Refresh() {
  if (!target) {
    eng::Log::ErrorS("UILocalText: ", node()->Path(), " has no label for '", key, "'");
    return;
  }
  // With no Localization instance the label keeps the text it has.
  if (Localization* loc = Localization::Instance()) target->SetText(loc->GetString(key));
}

void UILocalText::Bind(eng::TypeBuilder<UILocalText>& b) {
  b.Field("key", &UILocalText::key, eng::TextKeyName)
      .Field("target", &UILocalText::target)
      .Op("Refresh", &UILocalText::Refresh);
}
