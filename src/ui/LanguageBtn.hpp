#pragma once
// One button per language: a press switches to its language and announces the change; its mark
// follows the current language on every change.
#include "core/EventManager.hpp"
#include "core/Localization.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"

class LanguageBtn : public eng::Component {
 public:
  eng::Handle<eng::Button> languageBtn;
  eng::Handle<eng::UIText> languageText;
  eng::Handle<eng::UiImage> selectImage;
  // True: the mark is drawn on the other languages' buttons; false: only on the current one.
  bool selectHide = true;
  SystemLanguage curSystemLanguage = SystemLanguage::Unknown;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnLanguageBtnClick();
  void RefreshSelect();

  static void Bind(eng::TypeBuilder<LanguageBtn>& b);

 private:
  void OnLanguageChange(eng::Object* sender, const VexoEvent::Event& e);
  bool registered_ = false;
  bool started_ = false;
};
