/*
 * Checks how the localization component picks a language, loads its table and formats texts, using
 * a temporary data folder with three tiny language files. A stored preference, or else the device
 * language, gives the language, the language gives a file name, and the parsed file becomes the
 * table that GetString reads. The choice is made as the component joins the scene, so the
 * preference and the language provider must be set before Create(). Preferences, provider and
 * default text languages are reached through static calls, so tests reset them. The parser and the
 * name tables are static too and are tested without a scene.
 */
#include "core/Localization.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/UConst.hpp"
#include "engine/data/Resources.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;
using eng::Prefs;
using eng::Resources;

namespace {

// Binary mode keeps the \r\n endings of the English file as written on every platform.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "sheepish-loc-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::create_directories(dir_ / "data");
    // One with the extension, one without: both forms are found.
    Write(dir_ / "data" / "Chinese.txt", "hello = 你好\n");
    Write(dir_ / "data" / "ChineseT", "hello = 妳好\n");
    Write(dir_ / "data" / "English.txt", "hello = Hello\r\nlevel_id = Level {0}-{1}\r\n");
    dataDir_.Set(dir_ / "data");
    Prefs::Open((dir_ / "prefs").string());
    // With no language stored, a test begins as a first start unless it stores one itself.
    Prefs::DeleteAll();
  }
  void TearDown() override {
    Localization::SetSystemLanguageProvider(nullptr);
    // With an error code, remove_all reports a failed clean-up there instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Awake chooses the language as the component joins the scene.
  Localization* Create() { return engine_.CreateRoot("Localization")->AddComponent<Localization>(); }

  fs::path dir_;
  testsupport::ScopedDataDir dataDir_;
  // Declared last and so destroyed first: the components go while the data folder setting is still
  // in place.
  eng::Engine engine_;
};

// Without a stored choice the device's name decides. Names for traditional Chinese, such as
// zh-Hant-CN or zh_TW.UTF-8, give ChineseTraditional, the other Chinese names give Chinese, and
// the rest give English, as do an empty name and no provider. The result is also written to the
// preferences.
TEST_F(LocalizationTest, FirstStartChoosesFromTheDeviceLanguage) {
  struct Case {
    const char* device;  // nullptr: no provider
    const char* stored;
    const char* hello;
  } cases[] = {
      {"ChineseTraditional", "ChineseTraditional", "妳好"},
      {"zh-Hant-CN", "ChineseTraditional", "妳好"},
      {"zh_TW.UTF-8", "ChineseTraditional", "妳好"},
      {"ChineseSimplified", "Chinese", "你好"},
      {"zh-CN", "Chinese", "你好"},
      {"Chinese", "Chinese", "你好"},
      {"French", "English", "Hello"},
      {"fr_FR", "English", "Hello"},
      {"", "English", "Hello"},
      {nullptr, "English", "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device ? c.device : "(no provider)");
    // Creating the component stores its choice, so without this the first case's language would
    // win in the later ones.
    Prefs::DeleteAll();
    if (c.device)
      Localization::SetSystemLanguageProvider([d = std::string(c.device)] { return d; });
    else
      Localization::SetSystemLanguageProvider(nullptr);
    Localization* loc = Create();
    EXPECT_EQ(Prefs::GetString(UConst::Key_SystemLanguage), c.stored);
    EXPECT_EQ(Localization::LanguageName(loc->curLanguage), c.stored);
    EXPECT_EQ(loc->GetString("hello"), c.hello);
  }
}

// The stored name must match exactly. ChineseSimplified is understood as a device name but not as
// a stored one, where simplified Chinese is called Chinese. An unknown name leaves the table empty
// and is not overwritten, even though the device says English.
TEST_F(LocalizationTest, StoredChoiceWinsAndUnknownNamesLoadNoTable) {
  Localization::SetSystemLanguageProvider([] { return "English"; });
  struct Case {
    const char* stored;
    SystemLanguage language;
    const char* hello;
  } cases[] = {
      {"ChineseTraditional", SystemLanguage::ChineseTraditional, "妳好"},
      {"Chinese", SystemLanguage::Chinese, "你好"},
      {"Japanese", SystemLanguage::Unknown, ""},
      {"english", SystemLanguage::Unknown, ""},  // case matters
      {"ChineseSimplified", SystemLanguage::Unknown, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetString(UConst::Key_SystemLanguage, c.stored);
    Localization* loc = Create();
    EXPECT_EQ(loc->curLanguage, c.language);
    EXPECT_EQ(loc->GetString("hello"), c.hello);
    EXPECT_EQ(Prefs::GetString(UConst::Key_SystemLanguage), c.stored);
  }
}

TEST_F(LocalizationTest, SetLanguageLoadsOnlyOnChangeAndKeepsTableWithoutFile) {
  Prefs::SetString(UConst::Key_SystemLanguage, "English");
  Localization* loc = Create();
  // The marker exists in memory only and in no file, so it survives just as long as the table is
  // not replaced.
  loc->curLanguageDic["marker"] = "kept";
  loc->SetLanguage(SystemLanguage::English);
  EXPECT_EQ(loc->GetString("marker"), "kept");  // not reloaded

  loc->SetLanguage(SystemLanguage::Japanese);  // no file: the English table stays
  EXPECT_EQ(loc->curLanguage, SystemLanguage::Japanese);
  EXPECT_EQ(loc->GetString("hello"), "Hello");

  loc->SetLanguage(SystemLanguage::ChineseTraditional);
  EXPECT_EQ(loc->GetString("hello"), "妳好");
  // Loading replaces the whole table rather than merging into it, so the marker is gone and a key
  // without an entry reads as an empty string.
  EXPECT_EQ(loc->GetString("marker"), "");

  loc->languages = {"English"};  // the file list is data: a language missing from it keeps the table
  loc->SetLanguage(SystemLanguage::Chinese);
  EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
  EXPECT_EQ(loc->GetString("hello"), "妳好");
}

TEST_F(LocalizationTest, TextsAreDrawnInTheChosenLanguagesFace) {
  using eng::TextLang;
  // Read before the component exists, since these are the values its removal has to restore.
  const TextLang uiBefore = eng::UiSystem::DefaultLanguage();
  const TextLang meshBefore = eng::TextMesh::DefaultLanguage();
  Prefs::SetString(UConst::Key_SystemLanguage, "English");
  Localization* loc = Create();
  struct Case {
    SystemLanguage language;
    TextLang text;
  } cases[] = {
      {SystemLanguage::ChineseTraditional, TextLang::TraditionalChinese},
      {SystemLanguage::Chinese, TextLang::SimplifiedChinese},
      {SystemLanguage::English, TextLang::Latin},
      {SystemLanguage::Japanese, TextLang::Latin},  // no table: the English one stays
  };
  // The order of the cases matters: Japanese has no file and follows English, so the table that
  // stays, and with it the Latin face, is the English one.
  for (const Case& c : cases) {
    SCOPED_TRACE(Localization::LanguageName(c.language));
    loc->SetLanguage(c.language);
    EXPECT_EQ(eng::UiSystem::Resolve(eng::UiLanguage::Default), c.text) << "UI labels";
    EXPECT_EQ(eng::TextMesh::DefaultLanguage(), c.text) << "world text";
  }

  loc->SetLanguage(SystemLanguage::ChineseTraditional);
  const eng::FontFace face = eng::FontLibrary::Query(eng::UiSystem::Resolve(eng::UiLanguage::Default));
  // Only checked where the font query answers with a Noto Sans CJK family; other machines may have
  // different fonts installed.
  if (face.family.rfind("Noto Sans CJK", 0) == 0) {
    EXPECT_EQ(face.family, "Noto Sans CJK TC") << face.path << " face " << face.index;
  }

  loc->node()->Destroy();
  // Destroy takes effect during a frame, so one has to run before the defaults can be compared.
  engine_.Frame(1.0 / 30);
  EXPECT_EQ(eng::UiSystem::DefaultLanguage(), uiBefore) << "the manager's going puts the defaults back";
  EXPECT_EQ(eng::TextMesh::DefaultLanguage(), meshBefore);
}

// The byte order mark is skipped, and a line is split at its first equals sign with the blanks
// around both halves removed: "  eq  =  a = b  \r\n" gives the key eq with the text "a = b". A
// written \n becomes a line break, a line without an equals sign is passed over, and a last line
// needs no line end. For a repeated key the first text stays and the key is listed as a duplicate.
TEST(LocalizationFile, ParsesEntriesAsTheFormatSays) {
  std::vector<std::string> dups;
  auto dic = Localization::ParseLanguageText(
      "\xEF\xBB\xBF"
      "first = one\n"
      "  eq  =  a = b  \r\n"
      "note without equals\n"
      "\n"
      "lines = top\\nbottom\n"
      "first = again\n"
      "empty =\n"
      "last=no newline",
      &dups);
  std::unordered_map<std::string, std::string> want{
      {"first", "one"}, {"eq", "a = b"}, {"lines", "top\nbottom"}, {"empty", ""}, {"last", "no newline"}};
  EXPECT_EQ(dic, want);
  EXPECT_EQ(dups, std::vector<std::string>{"first"});
}

TEST(LocalizationFile, ReportsEveryLineItCannotReadWithItsNumber) {
  std::vector<Localization::LineProblem> problems;
  auto dic = Localization::ParseLanguageText(
      "# a note\n"
      "ok = fine\n"
      "latin1 = caf\xE9\n"
      " = no key\n"
      "blank = \r\n"
      "ok = twice\n"
      "cut = \xE4\xB8\n"
      "real = \xEF\xBF\xBD stays\n",
      nullptr, &problems);
  // Pairs can be compared as one list, which checks the order of the reports as well.
  std::vector<std::pair<int, std::string>> got;
  for (auto& p : problems) got.emplace_back(p.line, p.message);
  const std::vector<std::pair<int, std::string>> want{{3, "not UTF-8 text"},
                                                      {4, "an entry without a key"},
                                                      {5, "'blank' has no text"},
                                                      {6, "duplicate key 'ok' (first on line 2)"},
                                                      {7, "not UTF-8 text"}};
  EXPECT_EQ(got, want);
  // The readable entries still load; the first of a repeated key wins.
  EXPECT_EQ(dic["ok"], "fine");
  EXPECT_EQ(dic["real"], "\xEF\xBF\xBD stays");
  EXPECT_FALSE(dic.contains("latin1"));
  EXPECT_FALSE(dic.contains(""));
}

// A key missing from the table serves as the format itself. Doubled braces give single ones and
// the part after the colon does not alter a text argument, so "{{0}} {0:00}" with x becomes "{0}
// x".
TEST_F(LocalizationTest, FormatStringFillsPlaceholders) {
  Prefs::SetString(UConst::Key_SystemLanguage, "English");
  Localization* loc = Create();
  EXPECT_EQ(loc->GetFormatStringOf("level_id", 2, 15), "Level 2-15");
  EXPECT_EQ(loc->GetFormatString("missing {1}/{0}", {"a", "b"}), "missing b/a");  // the key is the format
  EXPECT_EQ(loc->GetFormatString("{{0}} {0:00}", {"x"}), "{0} x");
  EXPECT_EQ(loc->GetFormatString("{2} {x}", {"a"}), "{2} {x}");  // left as written, logged
  EXPECT_EQ(loc->GetString("missing"), "");
}

// A language can have a display name and still no file, as Japanese and Korean do. An empty file
// name means there is nothing to load, and six dots stand for a language without a display name.
TEST(LocalizationNames, DisplayAndFileNames) {
  struct Case {
    SystemLanguage sl;
    const char* show;
    const char* file;
  } cases[] = {
      {SystemLanguage::Chinese, "简体中文", "Chinese"},
      {SystemLanguage::ChineseSimplified, "......", ""},
      {SystemLanguage::ChineseTraditional, "繁體中文", "ChineseT"},
      {SystemLanguage::English, "English", "English"},
      {SystemLanguage::Japanese, "日本語", ""},
      {SystemLanguage::Korean, "한국어", ""},
      {SystemLanguage::French, "......", ""},
      {SystemLanguage::Unknown, "......", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Localization::GetLanguageShowName(c.sl), c.show);
    EXPECT_EQ(Localization::GetLanguageFileName(c.sl), c.file);
  }
}

}  // namespace
