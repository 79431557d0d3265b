/*
 * Tests the static eng::Platform facade and the helpers beside it: AppBridge, Settings and
 * DesktopBridge. Calls go into the facade and come out in one of three places the tests can read:
 * the installed bridge, the toast queue or the recent log. The facade, the log, the resource cache
 * and the environment are shared by the whole process, so the fixture clears them around a test
 * and points the data folder at a temporary one. Tests that install no fake run against the
 * desktop bridge.
 */
#include "engine/platform/Platform.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data/Resources.hpp"
#include "engine/platform/AppBridge.hpp"
#include "engine/platform/DesktopBridge.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"
#include "support/data_dir_fixture.hpp"

namespace {

// Records what the facade passes on, as a phone bridge would receive it.
struct FakeBridge : eng::PlatformBridge {
  std::vector<std::string> opened;
  std::vector<std::string> locales;
  std::vector<bool> keepAwake;
  // While false, a toast is declined here and the facade has to show it from its own queue.
  bool nativeToasts = false;
  std::vector<std::string> nativeShown;

  std::string Name() const override { return "Android"; }
  bool IsMobile() const override { return true; }
  void OpenURL(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> PreferredLocales() const override { return locales; }
  void KeepAwake(bool on) override { keepAwake.push_back(on); }
  // The return value tells the facade whether the toast has been dealt with. True keeps it out of
  // the queue, as FramesAgeToastsAndNativeToastsSkipTheQueue checks.
  bool ShowNativeToast(const std::string& text, float) override {
    if (nativeToasts) nativeShown.push_back(text);
    return nativeToasts;
  }
  std::string GetChannel() override { return "TapTap"; }
  void Share(const std::string&) override {}
  void OpenOnPelto(const std::string&) override {}
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Platform::Reset();
    // The process id keeps test processes running side by side out of one another's folder.
    dir_ = std::filesystem::temp_directory_path() / ("sheepish_platform_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    dataDir_.Set(dir_);
    // A value exported in the developer's shell would win over the settings file and change the
    // results.
    unsetenv(eng::DesktopBridge::kChannelEnvVar);
    unsetenv(eng::DesktopBridge::kPeltoPageEnvVar);
    // Log::Contains searches the recent lines, so a line left by an earlier test could satisfy an
    // expectation here.
    eng::Log::ClearRecent();
  }
  void TearDown() override {
    eng::Platform::Reset();
    unsetenv(eng::DesktopBridge::kChannelEnvVar);
    unsetenv(eng::DesktopBridge::kPeltoPageEnvVar);
    std::filesystem::remove_all(dir_);
  }
  // Ownership moves to the facade. The returned pointer is borrowed and good only while this
  // bridge stays installed.
  FakeBridge* InstallFake() {
    auto fake = std::make_unique<FakeBridge>();
    FakeBridge* raw = fake.get();
    eng::Platform::SetBridge(std::move(fake));
    return raw;
  }
  // Replaces the whole file. The temporary stream closes at the end of its statement, so the text
  // is on disk before the cache is dropped and the next lookup reads it.
  void WriteSettings(const std::string& json) {
    std::ofstream(dir_ / eng::Settings::kFile) << json;
    eng::Resources::ClearCache();
  }

  std::filesystem::path dir_;
  testsupport::ScopedDataDir dataDir_;
};

TEST_F(PlatformTest, OnlyPlainWebMailAndStoreLinksAreOpened) {
  FakeBridge* fake = InstallFake();
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/page?a=1&b=%E4%B8%AD#top", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"mailto:team@example.com?subject=Hi", true},
      {"market://details?id=com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript://example.com/%0Aalert(1)", false},
      {"ftp://example.com/file", false},
      {"example.com", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:example.com", false},
      {"mailto:nobody", false},
      {"https://example.com/$(rm -rf ~)", false},
      {"https://example.com/`id`", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; open /bin/sh", false},
      {"https://example.com/a\\b", false},
      {"https://example.com/\nrm", false},
      {"https://example.com/%zz", false},
      {"https://example.com/%4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Both records pile up, so they are emptied per case. A refusal has to show in three ways:
    // false returned, nothing passed to the bridge and a "refused" line in the log.
    fake->opened.clear();
    eng::Log::ClearRecent();
    EXPECT_EQ(eng::Platform::OpenURL(c.url), c.opens);
    EXPECT_EQ(fake->opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(eng::Log::Contains("refused"), !c.opens);
  }
}

TEST_F(PlatformTest, HeadlessDesktopOnlyLogsTheAddress) {
  EXPECT_EQ(eng::Platform::Name(), "Desktop");
  EXPECT_FALSE(eng::Platform::IsMobile());
  // True means the address was accepted, not that a browser came up: a headless run just writes it
  // to the log.
  EXPECT_TRUE(eng::Platform::OpenURL("https://example.com/privacy"));
  EXPECT_TRUE(eng::Log::Contains("headless, not opened): https://example.com/privacy"));
}

TEST_F(PlatformTest, LanguageNamesAndLocalesNormalize) {
  struct Case {
    const char* tag;
    const char* language;
  };
  // Encoding and modifier suffixes are dropped and case is ignored. For Chinese the script
  // outranks the region, so "zh-Hans-TW" gives zh-CN, while TW, HK and MO without a script give
  // zh-TW. Names that carry no language, such as "C", give an empty string, which callers treat as
  // unusable.
  const Case cases[] = {
      {"Chinese", "zh-CN"},
      {"ChineseSimplified", "zh-CN"},
      {"ChineseT", "zh-TW"},
      {"ChineseTraditional", "zh-TW"},
      {"English", "en"},
      {"zh_CN.UTF-8", "zh-CN"},
      {"zh", "zh-CN"},
      {"zh_SG", "zh-CN"},
      {"zh_TW", "zh-TW"},
      {"zh-HK", "zh-TW"},
      {"zh_MO", "zh-TW"},
      {"zh-Hant", "zh-TW"},
      {"zh-Hans-TW", "zh-CN"},
      {"en_US", "en"},
      {"EN-gb", "en"},
      {"fr_FR.UTF-8@euro", "fr"},
      {"ja", "ja"},
      {"C", ""},
      {"POSIX", ""},
      {"", ""},
      {"Klingon", ""},
      {"1a_B", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(eng::Platform::NormalizeLanguage(c.tag), c.language);
  }
}

TEST_F(PlatformTest, SystemLanguageTakesTheFirstUsableLocaleUnlessOverridden) {
  FakeBridge* fake = InstallFake();
  // The fake's list is still empty here, so this is the fallback and not a choice among locales.
  EXPECT_EQ(eng::Platform::SystemLanguage(), "en") << "nothing named";
  // "C" normalizes to nothing and is passed over, "zh_HK" becomes zh-TW and ends the search, so
  // "en_US" has no say.
  fake->locales = {"C", "zh_HK", "en_US"};
  EXPECT_EQ(eng::Platform::SystemLanguage(), "zh-TW");

  EXPECT_TRUE(eng::Platform::SetSystemLanguageOverride("English"));
  EXPECT_EQ(eng::Platform::SystemLanguage(), "en");
  EXPECT_FALSE(eng::Platform::SetSystemLanguageOverride("Klingon"));
  EXPECT_TRUE(eng::Log::Contains("Klingon"));
  EXPECT_EQ(eng::Platform::SystemLanguage(), "en") << "a refused name keeps the override";
  // An empty name is accepted and lifts the override, unlike an unknown one, which is refused and
  // leaves it in place.
  EXPECT_TRUE(eng::Platform::SetSystemLanguageOverride(""));
  EXPECT_EQ(eng::Platform::SystemLanguage(), "zh-TW");
}

TEST_F(PlatformTest, DesktopReadsTheLocaleFromSDL) {
  // SDL reports the hint's value in place of the machine's own locales, so the result does not
  // depend on where the test runs.
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "zh_TW,en_US");
  EXPECT_EQ(eng::Platform::SystemLanguage(), "zh-TW");
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_AT");
  EXPECT_EQ(eng::Platform::SystemLanguage(), "de");
  // Hints last as long as the process, so this one is taken back for the tests that follow.
  SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

TEST_F(PlatformTest, ToastsShowInTurnForTheirGameTime) {
  eng::Platform::ShowToast("first", 1.0f);
  eng::Platform::ShowToast("second", 0.5f);
  eng::Platform::ShowToast("");  // nothing to show
  EXPECT_EQ(eng::Platform::QueuedToasts(), 2u);
  struct Step {
    float dt;
    const char* text;  // null: nothing shown
    float remaining;
  };
  // Time left over from one toast is charged to the next. After 0.4 s "first" has 0.6 s left; a
  // step of 0.7 s ends it with 0.1 s to spare, so "second" starts at 0.5 - 0.1 = 0.4 s. The 0.3 s
  // step leaves 0.1 s, and the last step uses that up and empties the queue.
  const Step steps[] = {{0.0f, "first", 1.0f},
                        {0.4f, "first", 0.6f},
                        {0.7f, "second", 0.4f},
                        {0.3f, "second", 0.1f},
                        {0.1f, nullptr, 0}};
  for (const Step& s : steps) {
    eng::Platform::AdvanceToasts(s.dt);
    const eng::Toast* t = eng::Platform::ActiveToast();
    if (s.text == nullptr) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, s.text);
    EXPECT_NEAR(t->remaining, s.remaining, 1e-5);
  }

  // A negative duration stands for the default length.
  eng::Platform::ShowToast("default", -1.0f);
  EXPECT_FLOAT_EQ(eng::Platform::ActiveToast()->remaining, eng::Platform::kToastShort);
  // "default" already holds one place, so kMaxQueuedToasts more are one too many and the queue has
  // to drop one.
  for (size_t i = 1; i <= eng::Platform::kMaxQueuedToasts; ++i) eng::Platform::ShowToast("more");
  EXPECT_EQ(eng::Platform::QueuedToasts(), eng::Platform::kMaxQueuedToasts);
  EXPECT_TRUE(eng::Log::Contains("toast dropped"));
}

TEST_F(PlatformTest, FramesAgeToastsAndNativeToastsSkipTheQueue) {
  eng::Engine engine;
  engine.AddSystem<eng::PlatformSystem>();
  eng::Platform::ShowToast("saved", 0.25f);
  // PlatformSystem passes the frame time on to the toasts: 0.25 s less two frames of 0.1 s leaves
  // 0.05 s, which the third frame uses up.
  engine.Frame(0.1);
  engine.Frame(0.1);
  ASSERT_NE(eng::Platform::ActiveToast(), nullptr);
  engine.Frame(0.1);
  EXPECT_EQ(eng::Platform::ActiveToast(), nullptr);

  FakeBridge* fake = InstallFake();
  fake->nativeToasts = true;
  eng::Platform::ShowToast("native");
  EXPECT_EQ(fake->nativeShown, std::vector<std::string>{"native"});
  EXPECT_EQ(eng::Platform::ActiveToast(), nullptr);
}

TEST_F(PlatformTest, QuitAndKeepAwakeReachTheEngineAndTheBridge) {
  FakeBridge* fake = InstallFake();
  eng::Platform::KeepAwake(true);
  eng::Platform::KeepAwake(false);
  EXPECT_EQ(fake->keepAwake, (std::vector<bool>{true, false}));
  EXPECT_FALSE(eng::Platform::KeepingAwake());

  // The facade learns of an engine through PlatformSystem, and none has been added yet.
  eng::Platform::Quit();  // no engine: logged, nothing else
  EXPECT_TRUE(eng::Log::Contains("no engine"));
  {
    eng::Engine engine;
    engine.AddSystem<eng::PlatformSystem>();
    eng::Platform::Quit();
    EXPECT_TRUE(engine.QuitRequested());
    // Still on when the engine goes out of scope at the closing brace, so its end has to send the
    // bridge one more false.
    eng::Platform::KeepAwake(true);
  }
  EXPECT_EQ(fake->keepAwake, (std::vector<bool>{true, false, true, false})) << "released at exit";
  EXPECT_FALSE(eng::Platform::KeepingAwake());
}

TEST_F(PlatformTest, ChannelComesFromTheEnvironmentThenTheSettingsFile) {
  struct Case {
    const char* env;       // null: unset
    const char* settings;  // null: no file
    const char* channel;
  };
  // A variable that is set but empty counts as unset and lets the file answer. A channel that is
  // not a string, such as 7, reads as no channel.
  const Case cases[] = {
      {nullptr, nullptr, ""},
      {"TapTap", nullptr, "TapTap"},
      {nullptr, R"({"channel": "Pelto"})", "Pelto"},
      {"GooglePlay", R"({"channel": "Pelto"})", "GooglePlay"},
      {"", R"({"channel": "Pelto"})", "Pelto"},
      {nullptr, R"({"channel": 7})", ""},
      {nullptr, R"({"other": "x"})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.env ? c.env : "(unset)") << " / "
                                    << (c.settings ? c.settings : "-"));
    if (c.env)
      setenv(eng::DesktopBridge::kChannelEnvVar, c.env, 1);
    else
      unsetenv(eng::DesktopBridge::kChannelEnvVar);
    // The previous case's file would otherwise answer for a case without one. The cache is cleared
    // here too because such a case skips WriteSettings.
    std::filesystem::remove(dir_ / eng::Settings::kFile);
    eng::Resources::ClearCache();
    if (c.settings) WriteSettings(c.settings);
    EXPECT_EQ(eng::AppBridge::GetChannel(), c.channel);
  }
  InstallFake();
  EXPECT_EQ(eng::AppBridge::GetChannel(), "TapTap") << "the installed bridge answers";
}

// A platform with a source of its own in front of the file (a page's parameters).
struct OverrideBridge : FakeBridge {
  // Other keys go on to the base class, which reads the file, so "tapClientId" is still found
  // there.
  std::string Setting(std::string_view key) override {
    return key == "channel" ? "from the page" : PlatformBridge::Setting(key);
  }
};

TEST_F(PlatformTest, SettingsComeFromTheInstalledBridgeThenTheFile) {
  WriteSettings(R"({"channel": "Pelto", "tapClientId": "file-id", "number": 7, "isDebug": false,
                    "storePages": {"TapTap": "https://tap.example/{0}", "Pelto": 3}, "flat": "x"})");
  EXPECT_EQ(eng::Settings::Get(eng::DesktopBridge::kChannelEnvVar, "channel"), "Pelto");
  InstallFake();
  EXPECT_EQ(eng::Settings::Get(eng::DesktopBridge::kChannelEnvVar, "channel"), "Pelto")
      << "a bridge without a source of its own reads the file";
  eng::Platform::SetBridge(std::make_unique<OverrideBridge>());
  EXPECT_EQ(eng::Settings::Get(eng::DesktopBridge::kChannelEnvVar, "channel"), "from the page");
  // The test leaves this variable unset, so the lookup goes on to the bridge and from there to the
  // file.
  EXPECT_EQ(eng::Settings::Get("SHEEPISH_X", "tapClientId"), "file-id");
  setenv(eng::DesktopBridge::kChannelEnvVar, "TapTap", 1);
  EXPECT_EQ(eng::Settings::Get(eng::DesktopBridge::kChannelEnvVar, "channel"), "TapTap") << "the environment first";
  setenv(eng::DesktopBridge::kChannelEnvVar, "", 1);
  EXPECT_EQ(eng::Settings::Get(eng::DesktopBridge::kChannelEnvVar, "channel"), "from the page") << "empty is unset";

  struct Case {
    const char* object;  // null: top level through Get
    const char* key;
    const char* value;
    bool logged;  // a value of the wrong kind says so
  };
  // A missing key or object is normal and stays quiet, while a number where text belongs gives an
  // empty string and a log line. "flat" is a string rather than an object, so looking inside it
  // finds nothing and logs nothing.
  const Case cases[] = {
      {nullptr, "missing", "", false},         {nullptr, "number", "", true},
      {"storePages", "TapTap", "https://tap.example/{0}", false},
      {"storePages", "Pelto", "", true},       {"storePages", "GooglePlay", "", false},
      {"flat", "x", "", false},                {"nowhere", "TapTap", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object ? c.object : "(top)") + "." + c.key);
    eng::Log::ClearRecent();
    EXPECT_EQ(c.object ? eng::Settings::GetIn(c.object, c.key) : eng::Settings::Get("SHEEPISH_X", c.key), c.value);
    EXPECT_EQ(eng::Log::Contains("should be a string"), c.logged);
  }

  // The optional keeps a stored false apart from a setting that is absent or of the wrong kind.
  EXPECT_EQ(eng::Settings::Flag("isDebug"), false);
  EXPECT_EQ(eng::Settings::Flag("missing"), std::nullopt);
  eng::Log::ClearRecent();
  EXPECT_EQ(eng::Settings::Flag("flat"), std::nullopt);
  EXPECT_TRUE(eng::Log::Contains("'flat' should be true or false"));

  std::filesystem::remove(dir_ / eng::Settings::kFile);
  // Without this the parsed file would go on answering after it is gone from the disk.
  eng::Resources::ClearCache();
  EXPECT_EQ(eng::Settings::GetIn("storePages", "TapTap"), "") << "no file, no setting";
  EXPECT_EQ(eng::Settings::Flag("isDebug"), std::nullopt);
  EXPECT_EQ(eng::Settings::Get("SHEEPISH_X", "tapClientId"), "");
}

TEST_F(PlatformTest, ShareCopiesToTheClipboardAndSaysSoInTheSystemLanguage) {
  // SDL's clipboard belongs to the video subsystem and fails until that is up.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  struct Case {
    const char* language;
    const char* notice;
  };
  // French has no notice of its own here and gets the English one.
  const Case cases[] = {
      {"English", "Copied"}, {"Chinese", "已复制"}, {"ChineseT", "已複製"}, {"fr", "Copied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Toasts show in turn, so a notice left from the previous case would still be the active one.
    eng::Platform::Reset();
    ASSERT_TRUE(eng::Platform::SetSystemLanguageOverride(c.language));
    const std::string text = std::string("I cleared level 7 — ") + c.language;
    eng::AppBridge::Share(text);
    char* clip = SDL_GetClipboardText();
    EXPECT_EQ(std::string(clip), text);
    // SDL hands over a copy that the caller must release.
    SDL_free(clip);
    ASSERT_NE(eng::Platform::ActiveToast(), nullptr);
    EXPECT_EQ(eng::Platform::ActiveToast()->text, c.notice);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(PlatformTest, StorePageIsBuiltFromTheSettingWithTheIdEncoded) {
  // With neither variable nor setting there is no address to fill in, so the call ends before
  // OpenURL.
  eng::AppBridge::OpenOnPelto("com.example.game");
  EXPECT_TRUE(eng::Log::Contains("no store page address"));
  EXPECT_FALSE(eng::Log::Contains("open url"));

  eng::Log::ClearRecent();
  WriteSettings(R"({"peltoPageUrl": "https://store.example/game?id={0}&from=app"})");
  // Encoding keeps the id inside its own parameter: the space becomes %20, & %26, = %3D, / %2F,
  // and the Chinese character its three UTF-8 bytes. A bare & would start a new parameter.
  eng::AppBridge::OpenOnPelto("com.sheep ish&x=1/中");
  EXPECT_TRUE(
      eng::Log::Contains("https://store.example/game?id=com.sheep%20ish%26x%3D1%2F%E4%B8%AD&from=app"));

  eng::Log::ClearRecent();
  // The variable wins over the file written above, and the finished address still has to pass
  // OpenURL's check of the scheme.
  setenv(eng::DesktopBridge::kPeltoPageEnvVar, "javascript:open({0})", 1);
  eng::AppBridge::OpenOnPelto("x");
  EXPECT_TRUE(eng::Log::Contains("refused"));
}

}  // namespace
