/*
 * Covers the Util helpers one group at a time: layer masks, number and date texts, list lookups,
 * parsing, distances, file hashes, first-entry checks and item creation. Most tests are tables of
 * inputs and expected results. Those that touch files work in a TempDir, and some point the data
 * directory or Prefs at it. Time zone, layer names and the type registry are process-wide, so
 * tests set up what they need, and the time zone and layer tests put theirs back.
 */
#include "core/Util.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/data/Resources.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/services/Prefs.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;
using eng::Prefs;

namespace {

// Owns a fresh directory and removes it with its contents on destruction. Declare it before
// anything that uses the path, since locals are destroyed in reverse order.
struct TempDir {
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sheepish-util-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The layer is taken modulo 32: 33 becomes bit 1, so mask 0b10 holds it and 0b1 does not, and -1
// becomes bit 31.
TEST(Util, LayerMaskWrapsTheLayerNumber) {
  struct Case {
    int layer;
    uint32_t bits;
    bool in;
  } cases[] = {{0, 0b1, true},          {1, 0b1, false},         {33, 0b10, true},  {33, 0b1, false},
               {31, 0x80000000u, true}, {-1, 0x80000000u, true}, {8, 1u << 8, true}};
  for (const Case& c : cases)
    EXPECT_EQ(Util::IsInLayerMask(c.layer, eng::LayerMask{c.bits}), c.in) << c.layer;
}

// Numbers are padded to two digits and never cut. Times show hours only from 3600 s on: 3725 is 1
// h, 2 min and 5 s, giving 01:02:05, while 360000 s needs three hour digits.
TEST(Util, NumberAndTimeTexts) {
  struct Case {
    int value;
    const char* num;
    const char* time;
  } cases[] = {
      {5, "05", "00:05"},
      {59, "59", "00:59"},
      {75, "75", "01:15"},
      {123, "123", "02:03"},
      {3600, "3600", "01:00:00"},
      {3725, "3725", "01:02:05"},
      {360000, "360000", "100:00:00"},
      {-5, "-05", nullptr},
      {0, "00", "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Util::NumFormatting(c.value), c.num);
    // A null time marks a value whose time text is left unchecked.
    if (c.time) {
      EXPECT_EQ(Util::GetStringByTime(c.value), c.time);
    }
  }
}

TEST(Util, DateConversions) {
  // Seconds count from 0001-01-01 00:00:00, so one second past it is 1 and the following midnight
  // is 86400. Milliseconds are dropped, as the 999 in the 1970 case shows.
  EXPECT_EQ(Util::DateTime2SecondTime({1, 1, 1, 0, 0, 1}), 1);
  EXPECT_EQ(Util::DateTime2SecondTime({1, 1, 2}), 86400);
  // 1970-01-01 is 719162 days after 0001-01-01 in the proleptic Gregorian calendar.
  EXPECT_EQ(Util::DateTime2SecondTime({1970, 1, 1, 0, 0, 0, 999}), 719162LL * 86400);

  // The value is copied because the pointer from getenv may not survive the setenv below. hadTz
  // separates an unset variable from an empty one, so the right state can be restored.
  std::string oldTz = std::getenv("TZ") ? std::getenv("TZ") : "";
  bool hadTz = std::getenv("TZ") != nullptr;
  setenv("TZ", "UTC", 1);
  tzset();
  // One day, one second and 5 ms after the epoch: 86400000 + 1000 + 5.
  EXPECT_EQ(Util::DateTime2Mesc({1970, 1, 2, 0, 0, 1, 5}), 86401005);
  // One millisecond before the epoch must borrow from the previous day, not round towards zero.
  EXPECT_EQ(Util::Msec2DateTime(-1), (DateTime{1969, 12, 31, 23, 59, 59, 999}));
  setenv("TZ", "CST-8", 1);  // UTC+8, no summer time; needs no zone database
  tzset();
  EXPECT_EQ(Util::Msec2DateTime(0), (DateTime{1970, 1, 1, 8, 0, 0, 0}));
  DateTime local{2024, 2, 29, 23, 30, 15, 250};
  EXPECT_EQ(Util::Msec2DateTime(Util::DateTime2Mesc(local)), local);
  if (hadTz)
    setenv("TZ", oldTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// A null list counts as containing nothing, and pointer lists compare addresses, not the values
// behind them. Text conversion is all or nothing: one empty, non-numeric or overflowing part such
// as 2147483648 gives nullopt for the whole text.
TEST(Util, ListLookupsAndIntConversion) {
  std::vector<int> ints{3, 1, 4};
  EXPECT_TRUE(Util::IsIntExistArray(4, ints));
  EXPECT_FALSE(Util::IsIntExistArray(2, ints));
  EXPECT_TRUE(Util::IsIntExistIntList(1, &ints));
  EXPECT_FALSE(Util::IsIntExistIntList(1, nullptr));

  int x = 1, y = 1;
  std::vector<int*> ptrs{&x};
  std::vector<int*> none;
  EXPECT_TRUE(Util::IsTExistTList<int>(&x, &ptrs));
  EXPECT_FALSE(Util::IsTExistTList<int>(&y, &ptrs));  // equal value, other object
  EXPECT_FALSE(Util::IsTExistTList<int>(&x, &none));
  EXPECT_FALSE(Util::IsTExistTList<int>(nullptr, &ptrs));

  struct Case {
    const char* text;
    std::optional<std::vector<int>> want;
  } cases[] = {
      {"1,2,3", std::vector<int>{1, 2, 3}},
      {" -7 ,+8", std::vector<int>{-7, 8}},
      {"2147483647", std::vector<int>{2147483647}},
      {"1,,3", std::nullopt},
      {"", std::nullopt},
      {"1,x", std::nullopt},
      {"2147483648", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::ConventString2IntBySplitSign(c.text, ','), c.want) << c.text;
  EXPECT_EQ(Util::ConventStringList2IntList(nullptr), std::nullopt);
}

// Lines may end in CRLF, CR or LF, and spaces around key and value are trimmed. b=2=3 keeps 2, the
// line without an equals sign is skipped, and the later a replaces 1 with 4.
TEST(Util, KeyValueTextKeepsOnlyTheSecondPart) {
  TempDir dir;
  Write(dir.path / "settings.txt", "a = 1\r\nb=2=3\rnote\n\nc = x\na = 4\n");
  testsupport::ScopedDataDir data(dir.path);
  auto map = Util::GetDicFromText("settings.txt");
  std::unordered_map<std::string, std::string> want{{"a", "4"}, {"b", "2"}, {"c", "x"}};
  EXPECT_EQ(map, want);
}

TEST(Util, Distances) {
  EXPECT_FLOAT_EQ(Util::SqrDistance({1, 2, 3}, {4, 6, 3}), 25.f);
  // The path starts at the second argument: origin to (3,4,0) is 5, on to (3,0,0) is 4, then 2
  // along z. With no points the length is 0.
  EXPECT_FLOAT_EQ(Util::Vector3ListDistance({{3, 4, 0}, {3, 0, 0}, {3, 0, 2}}, {0, 0, 0}), 5.f + 4.f + 2.f);
  EXPECT_FLOAT_EQ(Util::Vector3ListDistance({}, {1, 1, 1}), 0.f);
  EXPECT_EQ(Util::Vector2ToVector3({1, 2}), (eng::Vec3{1, 2, 0}));
}

TEST(Util, Md5OfAFile) {
  TempDir dir;
  Write(dir.path / "abc", "abc");
  Write(dir.path / "empty", "");
  EXPECT_EQ(Util::GetMD5HashFromFile((dir.path / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::GetMD5HashFromFile((dir.path / "empty").string()), "d41d8cd98f00b204e9800998ecf8427e");
  // A file that cannot be opened gives an empty string, whereas an empty file still has a real
  // digest.
  EXPECT_EQ(Util::GetMD5HashFromFile((dir.path / "missing").string()), "");
}

TEST(Util, FirstEnterChecks) {
  TempDir dir;
  Prefs::Open(dir.path.string());
  // The two times are two seconds apart but on different dates, so the check must compare calendar
  // days and not elapsed hours.
  DateTime day{2024, 3, 9, 23, 59, 59};
  DateTime nextDay{2024, 3, 10, 0, 0, 1};
  EXPECT_TRUE(Util::IsTodayFirstEnterGame(day));
  EXPECT_FALSE(Util::IsTodayFirstEnterGame(day));
  EXPECT_TRUE(Util::IsTodayFirstEnterGame(nextDay));
  EXPECT_FALSE(Util::IsTodayFirstEnterGame(nextDay));
  EXPECT_TRUE(Util::IsTodayFirstEnterGame({2025, 3, 10}));  // same day and month, next year
  EXPECT_EQ(Prefs::GetInt(Util::Key_LastEnterYear), 2025);

  // This flag is separate from the stored date, so it is still unset after the daily checks above.
  EXPECT_TRUE(Util::IsFirstEnterGame());
  EXPECT_FALSE(Util::IsFirstEnterGame());
  EXPECT_EQ(Prefs::GetInt(Util::Key_IsFirstEnterGame), 1);
}

// An inactive child stops the recursion, so its own children keep their layer too. Without the
// recursive flag only the given node changes, and an unknown layer name changes nothing.
TEST(Util, ChangeNodeLayerSkipsInactiveChildren) {
  eng::Engine engine;
  eng::Layers::Reset();
  eng::Layers::SetName(9, "Drag");
  eng::Node* root = engine.CreateRoot("Root");
  eng::Node* on = root->CreateChild("On");
  eng::Node* onChild = on->CreateChild("OnChild");
  eng::Node* off = root->CreateChild("Off");
  eng::Node* offChild = off->CreateChild("OffChild");
  off->SetActive(false);

  Util::ChangeNodeLayer(root, "Drag", false);
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(on->Layer(), 0);

  Util::ChangeNodeLayer(root, "Drag", true);
  EXPECT_EQ(on->Layer(), 9);
  EXPECT_EQ(onChild->Layer(), 9);
  EXPECT_EQ(off->Layer(), 0);
  EXPECT_EQ(offChild->Layer(), 0);

  Util::ChangeNodeLayer(on, "NoSuchLayer", true);
  EXPECT_EQ(on->Layer(), 9);
  eng::Layers::Reset();
}

TEST(Util, RandomValueCoversEveryElement) {
  std::vector<int> values{10, 20, 30};
  std::set<int> seen;
  // With three equally likely values, the chance that 200 draws miss one is negligible, so this
  // does not fail at random.
  for (int i = 0; i < 200; ++i) seen.insert(Util::GetRandomValueInArray(values));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  EXPECT_EQ(Util::GetRandomValueInArray(std::vector<int>{}), 0);
}

}  // namespace

#include "core/CoreRegistration.hpp"
#include "core/EventManager.hpp"
#include "core/Localization.hpp"
#include "engine/data/TypeRegistry.hpp"

namespace {

// The template is saved inactive, moved and scaled, so each of the checks on position, scale and
// activity fails if CreateItem skips that step.
TEST(Util, CreateItemResetsPlacementAndActivates) {
  TempDir dir;
  fs::create_directories(dir.path / "UI");
  Write(dir.path / "UI" / "Item.json", R"({"version": 1, "root": {"name": "Item", "active": false,
      "position": [3, 4], "scale": [2, 2],
      "components": [{"type": "Localization", "languages": ["Texts/English"]}]}})");
  Write(dir.path / "Plain.json", R"({"version": 1, "root": {"name": "Plain"}})");
  testsupport::ScopedDataDir data(dir.path);
  Prefs::Open(dir.path.string());
  eng::TypeRegistry::Get().Clear();
  RegisterCoreComponents(eng::TypeRegistry::Get());
  {
    eng::Engine engine;
    eng::Node* parent = engine.CreateRoot("Parent");
    // An offset parent shows that the item's local position is reset, not its position in the
    // world.
    parent->SetLocalPosition({10, 0, 0});
    auto* loc = Util::CreateItem<Localization>("UI/Item", parent);
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->node()->Parent(), parent);
    EXPECT_EQ(loc->node()->LocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(loc->node()->LocalScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_TRUE(loc->node()->ActiveInHierarchy());
    EXPECT_EQ(loc->languages, std::vector<std::string>{"Texts/English"});
    EXPECT_EQ(loc->curLanguage, SystemLanguage::English);  // woke on activation and chose

    EXPECT_EQ(Util::CreateItem<VexoEvent::EventManager>("Plain", nullptr), nullptr);  // no such component
    // The node is created before the component lookup fails, so a null result does not mean that
    // the scene is unchanged.
    EXPECT_NE(engine.Find("/Plain"), nullptr);
    EXPECT_EQ(Util::CreateItem<Localization>("Missing", parent), nullptr);
  }
}

}  // namespace
