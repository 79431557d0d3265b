/*
 * Feeds short scripts to the script runner, each on an engine of its own, and compares the exit
 * code and the text sent to stderr. The scripts act on a small scene written to a temporary data
 * folder, where a Probe component offers fields and operations registered by name. Further tests
 * cover the splitting of a line into arguments and the parsing of numbers, and run the data
 * checker over the same folder with problems planted in it. The fixture registers Probe and writes
 * the scene before a script can boot it.
 */
#include "app/Harness.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CheckData.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Time.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "engine/text/FontLibrary.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// A component whose state the scripts can drive and check.
class Probe : public eng::Component {
 public:
  int count = 0;
  float speed = 0;
  float elapsed = 0;  // seconds of game time seen by Update
  std::string label;
  // Scripts compare this field with a node path, such as /Main/Popup/Ok, so it covers arguments
  // and fields that refer to nodes.
  eng::Handle<eng::Node> target;

  void Update() override { elapsed += eng::Time::Delta(); }
  void Reset() { count = 0; }
  void Add(int n) { count += n; }
  void SetSpeed(float s) { speed = s; }
  void Rename(const std::string& s) { label = s; }
  void Follow(eng::Node* n) { target = eng::Handle<eng::Node>(n); }
  // Goes through the log because that is where a script's "expect log" looks; the script matches
  // part of the line, so "probe says hello" finds "probe says hello there".
  void Say(const std::string& s) { eng::Log::Info("probe says " + s); }
};

// Scripts and scene files reach Probe through the names given here, so a new member stays unknown
// to them until it is added to this list. The registry belongs to the whole process and may still
// hold Probe from an earlier test, hence the check before registering.
void RegisterProbe() {
  auto& r = eng::TypeRegistry::Get();
  if (r.Find("Probe")) return;
  r.Register<Probe>("Probe")
      .Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("elapsed", &Probe::elapsed)
      .Field("label", &Probe::label)
      .Field("target", &Probe::target)
      .Op("Reset", &Probe::Reset)
      .Op("Add", &Probe::Add)
      .Op("SetSpeed", &Probe::SetSpeed)
      .Op("Rename", &Probe::Rename)
      .Op("Follow", &Probe::Follow)
      .Op("Say", &Probe::Say);
}

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sheepish-harness-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and it creates a new
    // folder for each test.
    dir = mkdtemp(pattern.data());
    RegisterProbe();
    // Popup is switched off, so its child Ok counts as inactive although nothing switches Ok
    // itself off. The Sheep's Probe starts with count 2 and label x, the values the scripts below
    // build on.
    Put("scenes/Main.json", R"({"version": 1, "roots": [
        {"name": "Main", "children": [{"name": "Popup", "active": false, "children": [{"name": "Ok"}]}]},
        {"name": "Sheep", "components": [{"type": "Probe", "count": 2, "label": "x"}]}]})");
    dataDir_.Set(dir / "data");
    // Preferences are opened once per test, not once per run: what one script sets is still there
    // for the next script of the same test, until one of them uses prefs-clear.
    eng::Prefs::Open((dir / "prefs").string());
    // The recent log lines are kept apart from any engine, so a line from an earlier test could
    // otherwise satisfy an "expect log" here.
    eng::Log::ClearRecent();
  }
  void TearDown() override {
    eng::Platform::Reset();  // the scripts' screen and language settings
    fs::remove_all(dir);
  }

  // The path is relative to the data folder. Missing parent folders are created first, since a
  // file stream does not create them, and a file already there is overwritten.
  void Put(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / "data" / rel).parent_path());
    std::ofstream(dir / "data" / rel) << text;
  }

  // Runs a script on a fresh engine; returns the exit code and keeps what went to stderr.
  int Run(const std::string& script) {
    eng::Engine engine;
    // The harness refers to the engine, so it is declared after it and thus destroyed before it.
    app::ScriptHarness harness(engine);
    std::istringstream in(script);
    std::ostringstream err;
    // The run's messages are caught by swapping the buffer of std::cerr. The old one has to be put
    // back before this function returns, or std::cerr would go on writing into a stream that no
    // longer exists.
    auto* old = std::cerr.rdbuf(err.rdbuf());
    // The name given here is what the messages start with, as in "t.script:2:".
    int rc = harness.Run(in, "t.script");
    std::cerr.rdbuf(old);
    stderrText = err.str();
    engine.DestroyImmediate(engine.SceneRoot());
    return rc;
  }

  fs::path dir;
  testsupport::ScopedDataDir dataDir_;
  std::string stderrText;
};

TEST_F(HarnessTest, ScriptsThatHold) {
  // Each script boots the scene afresh, so count is 2 again whatever the script before did.
  // Numbers are compared with a small tolerance: -1.25 passes for -1.2504, while the failing cases
  // below show that 1 does not pass for 1.01. After "expect field" and "expect pref" a value with
  // blanks needs no quotes, but an argument of "call" does.
  const char* scripts[] = {
      "# a comment\n\nboot\nexpect active /Sheep true\nexpect active /Main true\nexpect active Main/Popup/Ok "
      "false\n",
      "boot\nexpect field /Sheep Probe count 2\ncall /Sheep Probe Add 5\n"
      "expect field /Sheep Probe count 7\ncall /Sheep Probe Reset\nexpect field /Sheep Probe count 0\n",
      "boot\ncall /Sheep Probe SetSpeed -1.25\nexpect field /Sheep Probe speed -1.2504\n",
      "boot\ncall /Sheep Probe Rename \"two words\"\nexpect field /Sheep Probe label two words\n",
      "boot\ncall /Sheep Probe Follow /Main/Popup/Ok\nexpect field /Sheep Probe target /Main/Popup/Ok\n",
      "boot\ncall /Main/Popup Node SetActive true\nexpect active /Main/Popup/Ok true\n",
      // Boot's second frame already runs one Update; 1 s at a fixed 1/30 s is 30 more frames.
      "boot\nwait 1\nexpect field /Sheep Probe elapsed 1.0333\nframes 15\nexpect field /Sheep Probe elapsed "
      "1.5333\n",
      "boot\ncall /Sheep Probe Say \"hello there\"\nexpect log probe says hello\n",
      "prefs-clear\npref-set best int 12\npref-set name string \"Big Sheep\"\nexpect pref best 12\nexpect "
      "pref name Big Sheep\n",
  };
  for (const char* s : scripts) EXPECT_EQ(Run(s), 0) << s << "\n" << stderrText;
}

TEST_F(HarnessTest, FirstFailingLineIsReported) {
  struct Case {
    const char* script;
    const char* message;  // the whole stderr line
  };
  const Case cases[] = {
      {"boot\nexpect active /Main/Popup true\nbogus\n",
       "t.script:2: expected /Main/Popup active true, got false"},
      {"boot\nexpect field /Sheep Probe count 3\n", "t.script:2: expected Probe.count = 3, got 2"},
      {"boot\ncall /Sheep Probe SetSpeed 1\nexpect field /Sheep Probe speed 1.01\n",
       "t.script:3: expected Probe.speed = 1.01, got 1"},
      {"boot\nexpect field /Sheep Probe label y\n", "t.script:2: expected Probe.label = y, got x"},
      {"boot\nexpect field /Sheep Probe colour 1\n", "t.script:2: expected field colour on Probe, got none"},
      {"boot\nexpect active /Main/Wolf true\n", "t.script:2: expected node /Main/Wolf, got none"},
      {"boot\ncall /Main/Popup Probe Reset\n",
       "t.script:2: expected component Probe on /Main/Popup, got none"},
      {"boot\ncall /Sheep Probe Jump\n", "t.script:2: expected operation Jump on Probe, got none"},
      {"boot\ncall /Sheep Probe Add\n", "t.script:2: expected an int argument for Add, got none"},
      {"boot\ncall /Sheep Probe Add 1.5\n", "t.script:2: expected an int argument, got '1.5'"},
      {"boot\ncall /Sheep Probe Reset 1\n", "t.script:2: expected no argument for Reset, got '1'"},
      {"expect log \"never written\"\n", "t.script:1: expected a log line containing 'never written'"},
      {"pref-set lives int 3\nexpect pref lives 4\n", "t.script:2: expected pref lives = 4, got 3"},
      {"pref-set who string 3\nexpect pref who 4\n", "t.script:2: expected pref who = 4, got '3'"},
      {"prefs-clear\nexpect pref lives 3\n", "t.script:2: expected pref lives = 3, got none"},
      {"pref-set lives float 3\n", "t.script:1: expected int or string, got 'float'"},
      {"frames\n", "t.script:1: expected 'frames N', got 0 arguments"},
      {"wait soon\n", "t.script:1: expected seconds from 0 to 3600, got 'soon'"},
      {"wait 1e30\n", "t.script:1: expected seconds from 0 to 3600, got '1e30'"},
      {"wait -1\n", "t.script:1: expected seconds from 0 to 3600, got '-1'"},
      {"boot NoSuchScene\n", "t.script:1: boot: scene 'NoSuchScene' cannot load: "},
      {"screenshot no-such-folder-x/out.png\n", "t.script:1: screenshot: no folder no-such-folder-x"},
      {"screen 0 720\n", "t.script:1: expected a positive width and height, got 0 720"},
      {"boot\nboot\n", "t.script:2: expected one boot per script, got a second"},
      {"fly away\n", "t.script:1: unknown command 'fly'"},
      {"expect wings 2\n", "t.script:1: unknown command 'expect wings'"},
      {"expect log \"open\n", "t.script:1: unterminated quote"},
      {"screenshot out.png\n", "t.script:1: screenshot: no render system"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script), 1) << c.script;
    // Just the start is compared, as some messages go on with a detail the table leaves out, such
    // as the reason a scene cannot load.
    EXPECT_EQ(stderrText.substr(0, std::string(c.message).size()), c.message) << c.script;
    // Exactly one line break means that one problem was printed and nothing followed it.
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
  }
}

TEST_F(HarnessTest, IncludedScriptsRunInPlaceAndNameTheirFailingLine) {
  // Included paths are relative to the including file, so a.script finds b.script beside it.
  const fs::path steps = dir / "steps";
  fs::create_directories(steps);
  // Starting from count 2, this script adds 5 and the one it includes adds 1, so one include gives
  // 8 and two in a row give 14.
  std::ofstream(steps / "a.script") << "# steps\ncall /Sheep Probe Add 5\ninclude b.script\n";
  std::ofstream(steps / "b.script") << "call /Sheep Probe Add 1\n";
  std::ofstream(steps / "bad.script") << "call /Sheep Probe Add 1\nexpect field /Sheep Probe count 99\n";
  // A script that includes itself would never end; the limit on nesting is what turns it into an
  // error.
  std::ofstream(steps / "loop.script") << "include loop.script\n";
  const std::string a = (steps / "a.script").string(), bad = (steps / "bad.script").string();

  EXPECT_EQ(Run("boot\ninclude " + a + "\nexpect field /Sheep Probe count 8\n"), 0) << stderrText;
  EXPECT_EQ(Run("boot\ninclude " + bad + "\n"), 1);
  // The message gives both places, first the line with the include and then the line that failed
  // inside it. The count is 3 because the included script adds 1 to the scene's 2.
  EXPECT_EQ(stderrText, "t.script:2: in " + bad + ":2: expected Probe.count = 99, got 3\n");
  EXPECT_EQ(Run("boot\ninclude " + (steps / "loop.script").string() + "\n"), 1);
  EXPECT_NE(stderrText.find("nested deeper than 8"), std::string::npos) << stderrText;
  EXPECT_EQ(Run("include " + (steps / "none.script").string() + "\n"), 1);
  EXPECT_NE(stderrText.find("cannot include: no such script"), std::string::npos) << stderrText;
  // A folder or a device is refused before anything is read from it.
  for (const std::string& odd : {steps.string(), std::string("/dev/zero")}) {
    // /dev/zero exists but has no end, so a check for existence alone would leave the run reading
    // for ever.
    EXPECT_EQ(Run("include " + odd + "\n"), 1) << odd;
    EXPECT_NE(stderrText.find("is not a script file"), std::string::npos) << stderrText;
  }
  // After an include the outer script's own relative paths resolve as before.
  EXPECT_EQ(Run("boot\ninclude " + a + "\ninclude " + a + "\nexpect field /Sheep Probe count 14\n"), 0) << stderrText;
}

TEST_F(HarnessTest, SettingsReachThePlatform) {
  // The platform settings outlive the engine of the run, so they can be read after Run returns.
  // Neither command needs a boot first.
  ASSERT_EQ(Run("screen 1920 1080\nlang ChineseT\n"), 0) << stderrText;
  EXPECT_EQ(eng::Platform::ScreenWidth(), 1920);
  EXPECT_EQ(eng::Platform::ScreenHeight(), 1080);
  EXPECT_EQ(eng::Platform::SystemLanguage(), "zh-TW");
}

TEST(SplitArgs, QuotesAndBlanks) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  };
  // Any run of blanks or tabs separates two arguments. Quotes keep the blanks inside them and can
  // hold an empty argument, and within them a backslash makes the next quote or backslash an
  // ordinary character.
  const Case cases[] = {
      {"  call  /A\tB ", {"call", "/A", "B"}},
      {R"(expect log "a  b" c)", {"expect", "log", "a  b", "c"}},
      {R"(x "" "say \"hi\"" "back\\")", {"x", "", "say \"hi\"", "back\\"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> out;
    std::string error;
    ASSERT_TRUE(app::SplitArgs(c.line, out, error)) << c.line << ": " << error;
    EXPECT_EQ(out, c.args) << c.line;
  }
  std::vector<std::string> out;
  std::string error;
  // A closing quote has to be followed by a blank or the end of the line, so "ab"c is an error,
  // not one argument or two.
  EXPECT_FALSE(app::SplitArgs(R"(x "ab"c)", out, error));
  EXPECT_FALSE(app::SplitArgs(R"(x "ab)", out, error));
}

TEST(ParseNumbers, WholeTextOnly) {
  int i = 0;
  float f = 0;
  EXPECT_TRUE(app::ParseInt("-12", i));
  EXPECT_EQ(i, -12);
  EXPECT_TRUE(app::ParseInt("+3", i));
  EXPECT_EQ(i, 3);
  EXPECT_TRUE(app::ParseFloat("2.5", f));
  EXPECT_FLOAT_EQ(f, 2.5f);
  // The last entry does not fit a 32-bit int and is refused, not wrapped or cut to the largest
  // value. The leading blank is refused too, though the C library's own conversions skip it.
  for (const char* bad : {"", "3x", "1.5", " 1", "99999999999"}) EXPECT_FALSE(app::ParseInt(bad, i)) << bad;
  // The C library reads "nan" and "inf" as numbers, so they have to be turned away separately; a
  // nan would compare unequal to everything, itself included.
  for (const char* bad : {"", "1.5s", "nan", "inf", "-"}) EXPECT_FALSE(app::ParseFloat(bad, f)) << bad;
}

TEST_F(HarnessTest, CheckDataReportsEveryProblem) {
  // Two separate problems in one file, a text where a number belongs and an unknown component
  // type: the check must not stop at the first.
  Put("GameLevel/LA_1.json", R"({"version": 1, "root": {"name": "LA_1", "components": [
      {"type": "Probe", "count": "many"}, {"type": "Wolf"}]}})");
  Put("GameLevel/LA_2.json", R"({"version": 1, "root": {"name": "LA_2", "components": [
      {"type": "Probe", "target": "/Sheep"}]}})");
  // This is sound JSON without the shape of a template, whereas Broken.json below ends in the
  // middle and cannot be parsed at all.
  Put("GameLevel/Notes.json", R"({"title": "not a level"})");
  Put("UI/Prefabs/Broken.json", "{\"version\": 1, \"root\": ");
  Put("project.json", R"({"layers": ["Default"]})");
  Put("GameLevel/catalogue.json", R"({"chapters": []})");  // read by its own check, not as a template
  eng::Engine engine;
  const app::CheckDataReport report = app::CheckData(false);
  engine.DestroyImmediate(engine.SceneRoot());
  EXPECT_EQ(report.templates, 3);  // Main, LA_1, LA_2; LA_2 resolves its path in the loaded main scene
  // This folder has no language files and no sounds either; here, the template problems.
  std::vector<std::string> problems;
  // A problem starts with its file name up to the first colon, so this keeps the ones about .json
  // files and drops those about languages and sounds.
  for (auto& p : report.problems)
    if (p.substr(0, p.find(':')).ends_with(".json")) problems.push_back(p);
  std::string all;
  for (auto& p : problems) all += p + "\n";
  ASSERT_EQ(problems.size(), 4u) << all;
  // The two files that never become templates are reported ahead of the others, although LA_1.json
  // sorts before both. The rest is looked up in the joined text, so its order does not matter.
  EXPECT_NE(problems[0].find("GameLevel/Notes.json: not a template"), std::string::npos) << all;
  EXPECT_NE(problems[1].find("UI/Prefabs/Broken.json"), std::string::npos) << all;
  EXPECT_NE(all.find("GameLevel/LA_1.json"), std::string::npos) << all;
  EXPECT_NE(all.find("Wolf"), std::string::npos) << all;
  EXPECT_EQ(all.find("LA_2"), std::string::npos) << all;
}

// A data folder that packs its own fonts (the browser's subsets) is checked glyph by glyph: a
// character of a language file or of a template's literal text that its face cannot draw is a
// problem naming the file, the key or text, and the character. The face here is the system's
// CJK collection standing in for a subset; it has no emoji.
TEST_F(HarnessTest, CheckDataReportsCharactersThePackedFontsCannotDraw) {
  const fs::path collection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  if (!fs::exists(collection)) GTEST_SKIP() << "no " << collection;
  // The title can be drawn in full, while "bad" adds a character the face lacks, so the report has
  // to single out one key of the file.
  Put("Chinese.txt", "title = \u5c0f\u7f8a\nbad = \u5c0f\U0001f411\n");
  Put("ChineseT.txt", "title = \u5c0f\u7f8a\n");
  Put("English.txt", "title = Sheep \U0001f410 home\n");
  // The character without a glyph sits under "note", outside the components, so it is found only
  // if the check looks through the whole template.
  Put("UI/Prefabs/Label.json",
      "{\"version\": 1, \"root\": {\"name\": \"Label\", \"components\": [{\"type\": \"Probe\", \"text\": \"ok\"}],"
      " \"children\": [], \"note\": {\"text\": \"\u7f8a\U0001f40f\"}}}");
  // Each call uses a new engine and checks the folder as it is at that moment, so the same lambda
  // serves before and after the fonts are added. Other problems of this bare folder are filtered
  // out.
  auto problemsWithGlyphs = [] {
    eng::Engine engine;
    const app::CheckDataReport report = app::CheckData(false);
    engine.DestroyImmediate(engine.SceneRoot());
    std::vector<std::string> out;
    for (const auto& p : report.problems)
      if (p.find("no glyph") != std::string::npos) out.push_back(p);
    return out;
  };
  EXPECT_TRUE(problemsWithGlyphs().empty()) << "a folder without packed fonts is drawn with the system's";

  fs::create_directories(dir / "data/Fonts");
  fs::create_symlink(collection, dir / "data/Fonts" / eng::FontLibrary::kPackedSimplified);
  fs::create_symlink(collection, dir / "data/Fonts" / eng::FontLibrary::kPackedTraditional);
  const std::vector<std::string> problems = problemsWithGlyphs();
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  // One problem comes from Chinese.txt, one from English.txt, which is checked against the
  // simplified face, and two from the label.
  ASSERT_EQ(problems.size(), 4u) << all;  // the template's text once per Chinese face
  EXPECT_NE(all.find("Chinese.txt: key 'bad': no glyph in NotoSansCJKsc-Subset.otf for U+1F411"), std::string::npos)
      << all;
  EXPECT_NE(all.find("English.txt: key 'title': no glyph in NotoSansCJKsc-Subset.otf for U+1F410"), std::string::npos)
      << all;
  EXPECT_NE(all.find("NotoSansCJKtc-Subset.otf for U+1F40F"), std::string::npos) << all;
  EXPECT_EQ(all.find("key 'title': no glyph in NotoSansCJKsc-Subset.otf for U+5C0F"), std::string::npos) << all;
  EXPECT_EQ(all.find("ChineseT.txt"), std::string::npos) << all;
}

}  // namespace
