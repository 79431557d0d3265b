// The settings screen and the two language switchers: the one sound switch and its stored
// preferences, links by channel, labels and selection marks following a language change, and the
// choice surviving a restart.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreRegistration.hpp"
#include "core/EventManager.hpp"
#include "core/Localization.hpp"
#include "core/SoundManager.hpp"
#include "core/UConst.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/GameCtrl.hpp"
#include "game/IAppShell.hpp"
#include "support/recording_bridge.hpp"
#include "support/ui_fixture.hpp"
#include "ui/ChangeLanguagePanel.hpp"
#include "ui/LanguageBtn.hpp"
#include "ui/MainUI.hpp"
#include "ui/SettingUI.hpp"
#include "ui/UILocalText.hpp"

namespace ui_test {
namespace {

using eng::Prefs;

// Stands in for the application shell: its channel, and which document it was asked to open.
class ShellStub : public eng::Component, public IAppShell {
 public:
  // Tests set this field directly. ChannelType() reads it on each call, so a change between two
  // presses takes effect without replacing the component.
  EChannelType channelType = EChannelType::None;
  std::vector<std::string> opened;
  EChannelType ChannelType() const override { return channelType; }
  void OpenPrivacy() override { opened.push_back("OpenPrivacy"); }
  void OpenGamePrivacy() override { opened.push_back("OpenGamePrivacy"); }
  void OpenGameUserAgreement() override { opened.push_back("OpenGameUserAgreement"); }
  // OpenStorePage notes the request before it returns this value, so a refused opening still
  // appears in `opened`. That lets a test tell "asked and refused" from "never asked".
  bool storePageOpens = true;
  bool OpenStorePage() override {
    opened.push_back("OpenStorePage");
    return storePageOpens;
  }
};
constexpr EChannelType kAppleStore = EChannelType::AppleStore;
constexpr EChannelType kPelto = EChannelType::Pelto;

// The set-up order matters: language files and stored preferences first, then the managers that
// read them, then the screen that uses the managers. Pointers such as `loc` and `sound` belong to
// the engine's nodes and are replaced by StartServices, so read them again from the fixture after
// a restart.
class SettingsTest : public UiPanelTest {
 public:
  SettingsTest() {
    auto& r = eng::TypeRegistry::Get();
    RegisterCoreComponents(r);
    engine.AddSystem<eng::AudioSystem>(eng::AudioSettings{.driver = "dummy"});
    // Only the Chinese table has link_unavailable. A test that expects that notice's text has to
    // run with Chinese current, which is how the fixture starts.
    WriteData("English.txt",
              "setting_title = Settings\nprivacy = Privacy\nuserAgreement = Terms\nbtn_ok = OK\n");
    WriteData("Chinese.txt",
              "setting_title = 设置\nprivacy = 隐私\nuserAgreement = 协议\nbtn_ok = 确定\nlink_unavailable = "
              "暂不可用\n");
    WriteData("ChineseT.txt", "setting_title = 設定\nprivacy = 隱私\nuserAgreement = 協議\nbtn_ok = 確定\n");
    prefsDir = scratch / "prefs";
    Prefs::Open(prefsDir.string());
    // Wipes what an earlier test stored in the same directory. The language is written afterwards
    // and before StartServices, because the new Localization takes its starting language from this
    // preference.
    Prefs::DeleteAll();
    Prefs::SetString(UConst::Key_SystemLanguage, "Chinese");
    eng::Log::ClearRecent();
    StartServices();
    BuildScreen();
    Frames(1);
  }
  ~SettingsTest() override {
    // These strings are static and outlive the fixture, so they are emptied here to keep one
    // test's links from reaching the next.
    UConst::PrivacyUrl.clear();
    UConst::PrivacyUrl_Google.clear();
    UConst::UserAgreementUrl.clear();
  }

  // Fresh language and sound managers reading the preferences as stored, as at app start.
  void StartServices() {
    // On the first call, from the constructor, both pointers are still null and nothing is
    // destroyed. Later calls remove the previous pair.
    for (eng::Node* old : {locNode, soundNode})
      if (old) old->Destroy();
    // Destroy takes effect over a frame, so the old managers are let go before their instance
    // slots are emptied and new ones are added.
    Frames(1);
    Localization::SetInstance(nullptr);
    SoundManager::SetInstance(nullptr);
    // Opening the same directory again makes the new managers depend on what was really stored.
    // The screen itself is not rebuilt by a restart, only the two managers are.
    Prefs::Open(prefsDir.string());
    locNode = engine.CreateRoot("Localization");
    loc = locNode->AddComponent<Localization>();
    soundNode = engine.CreateRoot("SoundManager");
    sound = soundNode->AddComponent<SoundManager>();
    Frames(1);
  }

  eng::Button* Btn(eng::Node* parent, const std::string& name, eng::Vec2 pos) {
    return Touchable(parent, name, pos)->AddComponent<eng::Button>();
  }
  eng::UIText* Text(eng::Node* parent, const std::string& name) {
    return Element(parent, name)->AddComponent<eng::UIText>();
  }

  void BuildScreen() {
    eng::Node* node = Element(canvasNode, "Setting", {0, 0}, {1334, 750});
    root = Element(node, "Root", {0, 0}, {1334, 750});
    // With the root inactive, components below it do not start until the first ShowScreen. Fields
    // of the language buttons can therefore still be changed after the constructor, as the marks
    // test does with selectHide.
    root->SetActive(false);
    setting = node->AddComponent<SettingUI>();
    setting->rootRect = root->GetComponent<eng::RectTransform>();
    setting->backBtn = Btn(root, "Back", {-550, 300});
    setting->soundBtn = Btn(root, "Sound", {-400, 300});
    setting->privacyBtn = Btn(root, "Privacy", {-250, 300});
    setting->userBtn = Btn(root, "User", {-100, 300});
    setting->qqBtn = Btn(root, "QQ", {50, 300});
    setting->rateBtn = Btn(root, "Rate", {200, 300});
    setting->soundOnImage = Element(setting->soundBtn->node(), "On")->AddComponent<eng::UiImage>();
    setting->soundOffImage = Element(setting->soundBtn->node(), "Off")->AddComponent<eng::UiImage>();
    setting->titleText = Text(root, "Title");
    setting->privacyText = Text(root, "PrivacyText");
    setting->userText = Text(root, "UserText");
    localLabel = Text(root, "OkLabel");
    // Placed on the panel's node, which stays active, and not under the root, so the label is kept
    // up to date even while the screen is hidden.
    auto* local = node->AddComponent<UILocalText>();
    local->key = "btn_ok";
    local->target = localLabel;
    const std::pair<const char*, SystemLanguage> langs[] = {{"Chinese", SystemLanguage::Chinese},
                                                            {"ChineseT", SystemLanguage::ChineseTraditional},
                                                            {"English", SystemLanguage::English}};
    // The three buttons land at x = -300, 0 and 300, on a row well below the other buttons, so
    // that a click at one button's position does not hit another.
    float x = -300;
    for (const auto& [name, language] : langs) {
      auto* btn = Btn(root, name, {x, -100});
      auto* lb = btn->node()->AddComponent<LanguageBtn>();
      lb->languageBtn = btn;
      lb->languageText = Text(btn->node(), "Label");
      lb->selectImage = Element(btn->node(), "Select")->AddComponent<eng::UiImage>();
      lb->curSystemLanguage = language;
      // Tests address these buttons by number, so the order of `langs` is part of the fixture: 0
      // is Chinese, 1 is ChineseT, 2 is English.
      langBtns.push_back(lb);
      x += 300;
    }
  }
  void ShowScreen() {
    setting->Show();
    Frames(1);  // the language buttons inside the root start
  }
  // Looks at the image node's own flag and ignores its parents, so the answer does not depend on
  // whether the root is shown.
  static bool Drawn(const eng::Handle<eng::UiImage>& image) { return image->node()->ActiveSelf(); }
  // A running total, not the count for one press. Tests take it before a click and expect one more
  // afterwards.
  int ButtonSounds() const { return sound->PlayCount("ButtonUI"); }

  std::filesystem::path prefsDir;
  eng::Node* locNode = nullptr;
  eng::Node* soundNode = nullptr;
  Localization* loc = nullptr;
  SoundManager* sound = nullptr;
  eng::Node* root = nullptr;
  SettingUI* setting = nullptr;
  eng::UIText* localLabel = nullptr;
  std::vector<LanguageBtn*> langBtns;  // Chinese, ChineseT, English
};

TEST_F(SettingsTest, SoundButtonSwitchesEffectsAndMusicTogetherAndStoresBoth) {
  ShowScreen();
  ASSERT_TRUE(Drawn(setting->soundOnImage));
  ASSERT_FALSE(Drawn(setting->soundOffImage));
  struct Step {
    bool open;
    int stored;
  };
  // The sequence ends muted on purpose: the restart below needs the muted state in the
  // preferences.
  const Step steps[] = {
      {false, SoundManager::SOUND_MUTE}, {true, SoundManager::SOUND_OPEN}, {false, SoundManager::SOUND_MUTE}};
  for (const Step& s : steps) {
    const int sounds = ButtonSounds();
    Click(setting->soundBtn->node());
    SCOPED_TRACE(s.open ? "switched on" : "switched off");
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_EQ(sound->soundOpen, s.open);
    EXPECT_EQ(sound->musicOpen, s.open);
    EXPECT_EQ(Drawn(setting->soundOnImage), s.open);
    EXPECT_EQ(Drawn(setting->soundOffImage), !s.open);
    EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Sound), s.stored);
    EXPECT_EQ(Prefs::GetInt(SoundManager::Key_Music), s.stored);
  }

  // Muted at the next start, the screen opens showing it.
  StartServices();
  // The screen outlived the restart and is still showing, so it is hidden first to make the next
  // Show a real opening that reads the new sound manager.
  setting->Hide();
  ShowScreen();
  EXPECT_FALSE(sound->soundOpen);
  EXPECT_TRUE(Drawn(setting->soundOffImage));
  EXPECT_FALSE(Drawn(setting->soundOnImage));
}

TEST_F(SettingsTest, ShowFillsTextsAndHidesStoreOnlyButtonsOnAppleStore) {
  struct Case {
    const char* what;
    std::optional<EChannelType> channel;  // none: no shell in the scene
    bool storeButtons;
  };
  // The order carries part of the check. AppleStore hides the two buttons, and Pelto after it
  // expects them back, so Show has to switch them on as well as off. Having no shell counts as a
  // channel that keeps them.
  const Case cases[] = {
      {"no shell", std::nullopt, true}, {"AppleStore", kAppleStore, false}, {"Pelto", kPelto, true}};
  eng::Node* shellNode = engine.CreateRoot("Shell");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The node is reused for all cases, so the previous stub is removed and given a frame to go.
    // Otherwise the "no shell" state or the new channel could be masked by an old component.
    if (auto* old = shellNode->GetComponent<ShellStub>()) old->Destroy();
    Frames(1);
    // The channel must be set before Show, which decides there whether the store-only buttons are
    // visible.
    if (c.channel) shellNode->AddComponent<ShellStub>()->channelType = *c.channel;
    // Blanked so that the title expected below can only have been written by this Show, not left
    // from the previous case.
    setting->titleText->SetText("");
    setting->Show();
    EXPECT_TRUE(setting->IsShow());
    EXPECT_EQ(setting->titleText->Text(), "设置");
    EXPECT_EQ(setting->privacyText->Text(), "隐私");
    EXPECT_EQ(setting->userText->Text(), "协议");
    EXPECT_EQ(setting->userBtn->node()->ActiveSelf(), c.storeButtons);
    EXPECT_EQ(setting->qqBtn->node()->ActiveSelf(), c.storeButtons);
    setting->Hide();
  }
}

TEST_F(SettingsTest, LinksAskTheShellForTheChannelsDocument) {
  struct Case {
    const char* what;
    EChannelType channel;
    const char* button;
    const char* opened;
  };
  const Case cases[] = {
      {"privacy, own build", kPelto, "Privacy", "OpenGamePrivacy"},
      {"privacy, AppleStore", kAppleStore, "Privacy", "OpenPrivacy"},
      {"agreement", kPelto, "User", "OpenGameUserAgreement"},
  };
  eng::Node* shellNode = engine.CreateRoot("Shell");
  auto* shell = shellNode->AddComponent<ShellStub>();
  ShowScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The screen is shown once, before the loop, so the differing results for the two privacy
    // cases prove that the channel is read at the press and not remembered from Show.
    shell->channelType = c.channel;
    shell->opened.clear();
    const int sounds = ButtonSounds();
    eng::Node* btn = root->FindChild(c.button);
    ASSERT_NE(btn, nullptr);
    btn->SetActive(true);  // Show hid the store-only buttons on AppleStore
    Click(btn);
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_EQ(shell->opened, std::vector<std::string>{c.opened});
  }
  // Without a shell nothing can open: one diagnostic, and the sound still plays.
  shell->Destroy();
  Frames(1);
  // Cleared so that both log checks below speak only of the press made without a shell.
  eng::Log::ClearRecent();
  Click(root->FindChild("Privacy"));
  EXPECT_TRUE(eng::Log::Contains("no application shell"));
  EXPECT_FALSE(eng::Log::Contains("open url"));
}

TEST_F(SettingsTest, GroupAndRateButtonsOpenTheirPageOrSaySoWhenThereIsNone) {
  struct Case {
    const char* what;
    const char* button;
    // Set in the environment after the screen is already showing, so the button has to look the
    // address up when pressed.
    const char* groupUrl;  // null: unset
    bool shell, storeOpens;
    std::vector<std::string> urls, shellOpened;
    bool toast;
  };
  const Case cases[] = {
      {"group set",
       "QQ",
       "https://group.example/join",
       false,
       false,
       {"https://group.example/join"},
       {},
       false},
      {"group unset", "QQ", nullptr, false, false, {}, {}, true},
      {"store page", "Rate", nullptr, true, true, {}, {"OpenStorePage"}, false},
      {"no store page", "Rate", nullptr, true, false, {}, {"OpenStorePage"}, true},
      {"no shell", "Rate", nullptr, false, false, {}, {}, true},
  };
  ShowScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case, so `opened` holds only the pages this press asked for.
    testsupport::ScopedRecordingBridge bridge;
    if (c.groupUrl)
      setenv("SHEEPISH_QQ_GROUP_URL", c.groupUrl, 1);
    else
      unsetenv("SHEEPISH_QQ_GROUP_URL");
    ShellStub* shell = nullptr;
    if (c.shell) {
      shell = engine.CreateRoot("Shell")->AddComponent<ShellStub>();
      shell->storePageOpens = c.storeOpens;
    }
    eng::Log::ClearRecent();
    // A notice another test left up would read as this press's.
    for (int i = 0; eng::Platform::ActiveToast() && i < 16; ++i) eng::Platform::AdvanceToasts(60.f);
    ASSERT_EQ(eng::Platform::ActiveToast(), nullptr);
    const int sounds = ButtonSounds();
    eng::Node* btn = root->FindChild(c.button);
    ASSERT_NE(btn, nullptr);
    btn->SetActive(true);
    Click(btn);
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    // Wrapping one side in std::string compares the characters. Two plain C strings would be
    // compared by address.
    EXPECT_TRUE(eng::Log::Contains(c.button == std::string("QQ") ? "qq btn press" : "rateBtn btn press"));
    EXPECT_EQ(bridge.opened, c.urls);
    if (shell) {
      EXPECT_EQ(shell->opened, c.shellOpened);
    }
    const eng::Toast* toast = eng::Platform::ActiveToast();
    ASSERT_EQ(toast != nullptr, c.toast);
    if (toast) {
      // The text comes from the Chinese table, the current language here.
      EXPECT_EQ(toast->text, "暂不可用");
      // Pressed again while it is up: the one notice, not a queue of the same.
      Click(btn);
      // The count includes the notice on show, so two presses still give 1.
      EXPECT_EQ(eng::Platform::QueuedToasts(), 1u);
    }
    // The following case may expect no shell, as "no shell" does right after "no store page", so
    // the node goes now and the frame completes its removal.
    if (shell) shell->node()->Destroy();
    Frames(1);
  }
  // The environment belongs to the whole process and would otherwise carry over into later tests.
  unsetenv("SHEEPISH_QQ_GROUP_URL");
}

TEST_F(SettingsTest, LanguageButtonSwitchesEveryListenerAndMovesTheMarks) {
  // Has to happen before ShowScreen, when the button starts. The other two keep the default, which
  // works the other way round: their image is hidden when their language is current and drawn when
  // it is not.
  langBtns[1]->selectHide = false;  // ChineseT marks only itself when current
  ShowScreen();
  // Each button names its language in that language. These names are not in the tables written by
  // the fixture and do not change with the current language.
  EXPECT_EQ(langBtns[0]->languageText->Text(), "简体中文");
  EXPECT_EQ(langBtns[2]->languageText->Text(), "English");
  struct Step {
    size_t press;
    SystemLanguage language;
    const char* stored;
    const char* title;
    const char* label;
    // With English current, Chinese is not current and so is drawn, ChineseT is not current and so
    // is not drawn, and English is current and so is hidden: {true, false, false}.
    bool marks[3];  // drawn on Chinese, ChineseT (selectHide false), English
  };
  const Step steps[] = {
      {2, SystemLanguage::English, "English", "Settings", "OK", {true, false, false}},
      {1, SystemLanguage::ChineseTraditional, "ChineseTraditional", "設定", "確定", {true, true, true}},
      {0, SystemLanguage::Chinese, "Chinese", "设置", "确定", {false, false, true}},
  };
  // Before any press: Chinese is current.
  EXPECT_FALSE(Drawn(langBtns[0]->selectImage));
  EXPECT_FALSE(Drawn(langBtns[1]->selectImage));
  EXPECT_TRUE(Drawn(langBtns[2]->selectImage));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stored);
    const int sounds = ButtonSounds();
    Click(langBtns[s.press]->node());
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    EXPECT_EQ(loc->curLanguage, s.language);
    // The stored value is the language's name, not its file's: ChineseTraditional is stored while
    // the table is ChineseT.txt.
    EXPECT_EQ(Prefs::GetString(UConst::Key_SystemLanguage), s.stored);
    EXPECT_EQ(setting->titleText->Text(), s.title);
    EXPECT_EQ(localLabel->Text(), s.label);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Drawn(langBtns[i]->selectImage), s.marks[i]) << "button " << i;
  }

  // A change made while the screen is hidden shows in the marks when it opens again.
  setting->Hide();
  Frames(1);
  // SetLanguage alone does not tell the listeners, so the event is pushed by hand on the next
  // line, as a change made elsewhere would do.
  loc->SetLanguage(SystemLanguage::English);
  VexoEvent::EventManager::Instance()->PushEvent(UConst::Event_LanguageChanage);
  ShowScreen();
  EXPECT_TRUE(Drawn(langBtns[0]->selectImage));
  EXPECT_FALSE(Drawn(langBtns[2]->selectImage));
}

TEST_F(SettingsTest, ChosenLanguageIsRememberedAcrossARestart) {
  ShowScreen();
  Click(langBtns[2]->node());
  ASSERT_EQ(loc->curLanguage, SystemLanguage::English);

  // Replaces `loc`, so the checks below ask a manager that knows the choice only from the
  // preferences.
  StartServices();
  EXPECT_EQ(loc->curLanguage, SystemLanguage::English);
  EXPECT_EQ(loc->GetString("setting_title"), "Settings");
  setting->Hide();
  ShowScreen();
  EXPECT_EQ(setting->titleText->Text(), "Settings");
  EXPECT_TRUE(Drawn(langBtns[0]->selectImage)) << "marks catch up when the screen shows again";
  EXPECT_FALSE(Drawn(langBtns[2]->selectImage));
}

TEST_F(SettingsTest, BackShowsTheMainMenuAndHidesTheScreen) {
  eng::TypeRegistry::Get().Register<GameCtrl>("GameCtrl");
  eng::Node* menuNode = Element(canvasNode, "Menu");
  eng::Node* menuRoot = Element(menuNode, "Root");
  auto* menu = menuNode->AddComponent<MainUI>();
  menu->rootRect = menuRoot->GetComponent<eng::RectTransform>();
  auto* ctrl = engine.CreateRoot("GameCtrl")->AddComponent<GameCtrl>();
  // The controller is given the menu's node, not its MainUI component.
  ctrl->mainUI = menuNode;
  Frames(1);
  // Hidden first, so that finding it shown after the click can only be the work of the back
  // button.
  menu->Hide();
  ShowScreen();
  const int sounds = ButtonSounds();
  Click(setting->backBtn->node());
  EXPECT_FALSE(setting->IsShow());
  EXPECT_TRUE(menu->IsShow());
  EXPECT_EQ(ButtonSounds(), sounds + 1);
}

class StepperTest : public SettingsTest {
 public:
  // The stepper sits on the canvas outside the settings root, so it can be clicked while the
  // screen is hidden. All its fields are filled before the frame that starts it, since that is
  // when it picks its index from the current language. Set the language before calling this.
  ChangeLanguagePanel* MakeStepper(bool changeNow, std::vector<SystemLanguage> list) {
    eng::Node* n = Touchable(canvasNode, "Stepper", {0, -300});
    auto* stepper = n->AddComponent<ChangeLanguagePanel>();
    stepper->languageBtn = n->AddComponent<eng::Button>();
    stepper->languageNameText = Text(n, "Name");
    stepper->languageList = std::move(list);
    stepper->changeNow = changeNow;
    stepper->languageChangeEvent.AddListener([this] { ++raised; });
    Frames(1);
    return stepper;
  }
  int raised = 0;
};

TEST_F(StepperTest, ImmediateStepperSwitchesThroughItsListAndWraps) {
  // Must come before MakeStepper: English is at position 2 of the list, and that is the start
  // index expected below.
  loc->SetLanguage(SystemLanguage::English);
  auto* stepper = MakeStepper(
      true, {SystemLanguage::Chinese, SystemLanguage::ChineseTraditional, SystemLanguage::English});
  EXPECT_EQ(stepper->curLanguageIndex, 2);
  EXPECT_EQ(stepper->languageNameText->Text(), "English");
  struct Step {
    SystemLanguage language;
    const char* name;
  };
  // From index 2 the presses go to 0, 1, 2 and 0 again, so the wrap is crossed twice.
  const Step steps[] = {{SystemLanguage::Chinese, "简体中文"},
                        {SystemLanguage::ChineseTraditional, "繁體中文"},
                        {SystemLanguage::English, "English"},
                        {SystemLanguage::Chinese, "简体中文"}};
  int expectedRaised = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Click(stepper->node());
    EXPECT_EQ(loc->curLanguage, s.language);
    EXPECT_EQ(Prefs::GetString(UConst::Key_SystemLanguage), Localization::LanguageName(s.language));
    EXPECT_EQ(stepper->languageNameText->Text(), s.name);
    // The stepper's own event is raised exactly once for each press.
    EXPECT_EQ(raised, ++expectedRaised);
  }
  // This test never shows the settings screen, so its title is still empty unless a language event
  // has filled it.
  EXPECT_EQ(setting->titleText->Text(), "") << "the stepper pushes nothing on the event bus";
}

TEST_F(StepperTest, StartIndexIsTheLastMatchAndADeferredStepperOnlyMovesItsIndex) {
  auto* stepper =
      MakeStepper(false, {SystemLanguage::Chinese, SystemLanguage::English, SystemLanguage::Chinese});
  // Chinese is at positions 0 and 2. The later one wins, so the first press wraps to 0.
  EXPECT_EQ(stepper->curLanguageIndex, 2);
  EXPECT_EQ(stepper->languageNameText->Text(), "简体中文");
  const int expectedIndex[] = {0, 1, 2, 0};
  for (int index : expectedIndex) {
    Click(stepper->node());
    EXPECT_EQ(stepper->curLanguageIndex, index);
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
    // The label follows the language in use, not the index: at index 1 the list says English, yet
    // the name shown stays Chinese.
    EXPECT_EQ(stepper->languageNameText->Text(), "简体中文");
  }
  // With changeNow off, four presses raise no event, and the stored preference is still the one
  // the fixture wrote.
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Prefs::GetString(UConst::Key_SystemLanguage), "Chinese");
}

}  // namespace
}  // namespace ui_test
