/*
 * Runs the settings screen: sound switch, two volume sliders, link buttons and the buttons that
 * open two further panels. Presses are passed on to the sound manager, the application shell or
 * the game controller, each looked up at the moment of use and tested for null. Show rereads
 * texts, sound images and sliders from their sources, and while the component is enabled a
 * language event renews the texts. Link presses that cannot open their target end in a toast.
 */
#include "ui/SettingUI.hpp"

#include "core/Localization.hpp"
#include "core/SoundManager.hpp"
#include "core/UConst.hpp"
#include "core/Util.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/IAppShell.hpp"
#include "game/SceneLookup.hpp"

namespace {
void ButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio(ESound::ButtonUI, false, 1.f);
}
void SetText(const eng::Handle<eng::UIText>& text, const Localization* loc, const char* key) {
  if (text) text->SetText(loc->GetString(key));
}
// A link button whose build has no address still answers the press; pressed again while the
// notice is up, it does not queue the same notice behind itself.
void SayLinkUnavailable() {
  // Without a localization the text key itself is shown, so the press is still answered.
  const Localization* loc = Localization::Instance();
  const std::string text =
      loc ? loc->GetString(TextKey::LinkUnavailable) : std::string(TextKey::LinkUnavailable);
  const eng::Toast* shown = eng::Platform::ActiveToast();
  // Toasts are compared by text, so a different notice that is up does not hold this one back.
  if (shown && shown->text == text) return;
  eng::Platform::ShowToast(text);
}
// Switches the widget's whole node, children included, rather than the one component.
template <typename C>
void SetShown(const eng::Handle<C>& widget, bool on) {
  if (widget) widget->node()->SetActive(on);
}
}  // namespace

// registered_ pairs each registration with one removal: a second enable in a row adds no second
// handler. It is set only once a manager took the handler, so a later enable tries again.
void SettingUI::OnEnable() {
  if (registered_) return;
  if (auto* events = VexoEvent::EventManager::Instance()) {
    events->Register(UConst::Event_LanguageChanage,
                     VexoEvent::EventHandler::Of(this, &SettingUI::OnLanguageChange));
    registered_ = true;
  }
}

// The flag is cleared before the manager is looked up, so it is reset even when there is none left
// to unregister from. The handler is built from the same object and method as in OnEnable.
void SettingUI::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (auto* events = VexoEvent::EventManager::StoredInstance())
    events->UnRegister(UConst::Event_LanguageChanage,
                       VexoEvent::EventHandler::Of(this, &SettingUI::OnLanguageChange));
}

void SettingUI::OnLanguageChange(eng::Object*, const VexoEvent::Event&) {
  RefreshTexts();
}

void SettingUI::BtnEvent() {
  BasePanelUI::BtnEvent();
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); }, this);
  if (soundBtn) soundBtn->onClick.AddListener([this] { OnSoundBtnClick(); }, this);
  if (privacyBtn) privacyBtn->onClick.AddListener([this] { OnPrivacyBtnClick(); }, this);
  if (userBtn) userBtn->onClick.AddListener([this] { OnUserBtnClick(); }, this);
  if (qqBtn) qqBtn->onClick.AddListener([this] { OnQQBtnClick(); }, this);
  if (rateBtn) rateBtn->onClick.AddListener([this] { OnRateBtnClick(); }, this);
  if (musicSlider)
    musicSlider->onValueChanged.AddListener(
        [](float v) {
          if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicVolume(v);
        },
        this);
  if (soundSlider)
    soundSlider->onValueChanged.AddListener(
        [](float v) {
          // Heard at the new volume, so the player knows what the step did.
          if (SoundManager* sound = SoundManager::Instance()) {
            sound->SetSoundVolume(v);
            sound->PlayAudio(ESound::ButtonUI, false, 1.f);
          }
        },
        this);
  // The handle is copied into the listener and tested at each press. Show is virtual, so a handle
  // to the base still runs the panel's own Show, as OptionsUI needs to refresh its switches.
  // `what` is kept as a bare pointer and must outlive the listener; string literals do. This
  // screen is not hidden when the other opens.
  auto opens = [this](const eng::Handle<eng::Button>& btn, const eng::Handle<BasePanelUI>& panel,
                      const char* what) {
    if (!btn) return;
    btn->onClick.AddListener(
        [panel, what] {
          ButtonSound();
          if (panel)
            panel->Show();
          else
            eng::Log::ErrorS("SettingUI: no ", what);
        },
        this);
  };
  opens(optionsBtn, optionsUI, "optionsUI");
  opens(controlsBtn, controlsUI, "controlsUI");
}

// Texts are renewed here too, because a language change while the component was disabled raised no
// call to OnLanguageChange.
void SettingUI::Show() {
  BasePanelUI::Show();
  RefreshTexts();
  RefreshSoundImages();
  RefreshSliders();
  // Set on every show in both directions, so the two buttons come back if the channel answer
  // differs from last time.
  const bool apple = IsAppleStoreChannel();
  SetShown(userBtn, !apple);
  SetShown(qqBtn, !apple);
}

void SettingUI::RefreshTexts() {
  const Localization* loc = Localization::Instance();
  if (!loc) return;
  SetText(privacyText, loc, TextKey::Privacy);
  SetText(userText, loc, TextKey::UserAgreement);
  SetText(titleText, loc, TextKey::SettingTitle);
}

void SettingUI::RefreshSoundImages() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  SetShown(soundOffImage, !sound->soundOpen);
  SetShown(soundOnImage, sound->soundOpen);
}

// Set without notifying: otherwise opening the screen would run the slider listeners, writing the
// shown volumes back to the manager and playing the sample sound.
void SettingUI::RefreshSliders() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (musicSlider) musicSlider->SetValueWithoutNotify(sound->ShownMusicVolume());
  if (soundSlider) soundSlider->SetValueWithoutNotify(sound->ShownSoundVolume());
}

// The screen hides even when no controller is found; the log line is then the only trace of the
// missing menu.
void SettingUI::OnBackBtnClick() {
  ButtonSound();
  // Found, never created: a controller made here would start a second game.
  if (GameCtrl* ctrl = FindInScene<GameCtrl>())
    ctrl->ShowMainUI();
  else
    eng::Log::Error("SettingUI: no GameCtrl to show the main menu");
  Hide();
}

// The click is asked for before the switch, under the old state: turning sound off requests it
// while sound is still on, turning it on while still off. The images are refreshed last, to read
// the new state.
void SettingUI::OnSoundBtnClick() {
  ButtonSound();
  if (SoundManager* sound = SoundManager::Instance()) sound->SwitchSoundAndMusic();
  RefreshSoundImages();
}

void SettingUI::OnPrivacyBtnClick() {
  ButtonSound();
  IAppShell* shell = FindInScene<IAppShell>();
  if (!shell) {
    eng::Log::Error("SettingUI: no application shell to open the privacy policy");
    return;
  }
  // The store build links the store's policy; every other build the game's own.
  if (shell->ChannelType() == EChannelType::AppleStore)
    shell->OpenPrivacy();
  else
    shell->OpenGamePrivacy();
}

void SettingUI::OnUserBtnClick() {
  ButtonSound();
  if (IAppShell* shell = FindInScene<IAppShell>())
    shell->OpenGameUserAgreement();
  else
    eng::Log::Error("SettingUI: no application shell to open the user agreement");
}

void SettingUI::OnQQBtnClick() {
  ButtonSound();
  eng::Log::Info("qq btn press");
  if (!Util::JionQQ()) SayLinkUnavailable();
}

// The notice has two causes: no shell, which is also logged as an error, or a shell whose
// OpenStorePage returns false. The null test comes first, so the call is never made without a
// shell.
void SettingUI::OnRateBtnClick() {
  ButtonSound();
  eng::Log::Info("rateBtn btn press");
  IAppShell* shell = FindInScene<IAppShell>();
  if (!shell) eng::Log::Error("SettingUI: no application shell to open the store page");
  if (!shell || !shell->OpenStorePage()) SayLinkUnavailable();
}

// No shell counts as another channel, so Show then leaves both the user agreement and the QQ
// button visible.
bool SettingUI::IsAppleStoreChannel() {
  const IAppShell* shell = FindInScene<IAppShell>();
  return shell && shell->ChannelType() == EChannelType::AppleStore;
}

// The registered names are strings separate from the members, so renaming a member does not rename
// its field.
void SettingUI::Bind(eng::TypeBuilder<SettingUI>& b) {
  b.Field("qqBtn", &SettingUI::qqBtn)
      .Field("soundBtn", &SettingUI::soundBtn)
      .Field("rateBtn", &SettingUI::rateBtn)
      .Field("soundOnImage", &SettingUI::soundOnImage)
      .Field("soundOffImage", &SettingUI::soundOffImage)
      .Field("backBtn", &SettingUI::backBtn)
      .Field("privacyBtn", &SettingUI::privacyBtn)
      .Field("userBtn", &SettingUI::userBtn)
      .Field("privacyText", &SettingUI::privacyText)
      .Field("userText", &SettingUI::userText)
      .Field("titleText", &SettingUI::titleText)
      .Field("musicSlider", &SettingUI::musicSlider)
      .Field("soundSlider", &SettingUI::soundSlider)
      .Field("optionsBtn", &SettingUI::optionsBtn)
      .Field("controlsBtn", &SettingUI::controlsBtn)
      .Field("optionsUI", &SettingUI::optionsUI)
      .Field("controlsUI", &SettingUI::controlsUI);
}
