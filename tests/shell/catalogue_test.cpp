// The cross-promotion catalogue: the shipped rows, strict reading, store pages per channel, and
// the random picks.
#include <gtest/gtest.h>

#include "engine/data/Resources.hpp"
#include "shell/VexoGameCatalog.hpp"

namespace {

// Builds the same catalogue object twice, so the counts also show that Build replaces the rows: 25
// and then 26, not 51. The extra row is OrchardTales, which is kept only for the AppleStore
// channel.
TEST(VexoGameCatalogTest, ShippedCatalogueHasItsRowsAndTheAppleOnlyOne) {
  VexoGameCatalog c;
  ASSERT_TRUE(c.Build(EChannelType::TapTap));
  EXPECT_EQ(c.vexoGameDataList.size(), 25u);
  EXPECT_EQ(c.GetVexoGameData(EGameType::OrchardTales), nullptr);
  ASSERT_TRUE(c.Build(EChannelType::AppleStore));
  EXPECT_EQ(c.vexoGameDataList.size(), 26u);
  EXPECT_NE(c.GetVexoGameData(EGameType::OrchardTales), nullptr);
  // Every row's icon is shipped.
  for (const auto& d : c.vexoGameDataList)
    EXPECT_TRUE(eng::Resources::Exists(std::string("UI/Art/ICON/") + d.iconName)) << d.iconName;
  // This lookup also sets curGameData, which the next line dereferences, so a null result has to
  // end the test here.
  ASSERT_NE(c.GetCurVexoGameData(EGameType::Sheepish), nullptr);
  EXPECT_EQ(c.curGameData->nameEn, "Sheepish");
  EXPECT_EQ(c.GetCurVexoGameData(EGameType::None), nullptr);
  EXPECT_FALSE(c.adGameList.empty());
}

// Each faulty row must make BuildFrom return false and name the exact place, such as
// games[0].gameType. A misspelt key is an error rather than being skipped, so a typing mistake in
// the catalogue can't silently lose a field.
TEST(VexoGameCatalogTest, RowsAreReadStrictly) {
  struct Case {
    const char* json;
    const char* error;  // "" for a good file
  } cases[] = {
      {R"({"games":[{"gameType":"WoolRush","name":"x","iconName":"a.svg"}]})", ""},
      {R"({"games":[{"gameType":"WoolRush","nmae":"x"}]})", "games[0]: unknown key \"nmae\""},
      {R"({"games":[{"gameType":"NoSuchGame"}]})", "games[0].gameType: not a title name"},
      {R"({"games":[{"name":"x"}]})", "games[0].gameType: not a title name"},
      {R"({"games":[{"gameType":"WoolRush","androidUrl":3}]})", "games[0].androidUrl: not a string"},
      {R"({"games":[7]})", "games[0]: not an object"},
      {R"({"games":{}})", "expected an object with a \"games\" array"},
      {R"({"games":[],"adGameList":"WoolRush"})", "adGameList: not an array"},
      {R"({"games":[],"adGameList":["Nope"]})", "adGameList: not a title name"},
      {"not json", "expected an object with a \"games\" array"},
  };
  for (const auto& c : cases) {
    // A fresh catalogue and error string for each case, so nothing from an earlier row can hide a
    // failure.
    VexoGameCatalog cat;
    std::string error;
    // An empty expected error marks a good file, so the same column supplies both the expected
    // return value and the expected text.
    EXPECT_EQ(cat.BuildFrom(c.json, EChannelType::None, error), *c.error == 0) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

// Every address field holds a different marker, so the result shows which one was picked.
// GooglePlay comes first and ignores isPelto; after it isPelto beats the channel, as CoolApk with
// the flag gives "pelto". Channels without a page of their own here, such as AppleStore and None,
// fall back to the TapTap page.
TEST(VexoGameCatalogTest, StorePagePerChannel) {
  VexoGameData d;
  d.androidUrl = "gp";
  d.android_TAP_URL = "tap";
  d.android_Pelto_URL = "pelto";
  d.android_COOL_URL = "cool";
  struct Case {
    EChannelType channel;
    bool isPelto;
    const char* url;
  } cases[] = {
      {EChannelType::GooglePlay, false, "gp"},   {EChannelType::GooglePlay, true, "gp"},
      {EChannelType::CoolApk, false, "cool"},    {EChannelType::CoolApk, true, "pelto"},
      {EChannelType::Pelto, false, "pelto"},     {EChannelType::TapTap, false, "tap"},
      {EChannelType::AppleStore, false, "tap"},  {EChannelType::None, false, "tap"},
      {EChannelType::TapTap, true, "pelto"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VexoGameCatalog::MarketUrl(d, c.isPelto, c.channel), c.url)
        << EnumNames(c.channel).NameOf(c.channel) << " " << c.isPelto;
}

TEST(VexoGameCatalogTest, RandomPicks) {
  VexoGameCatalog c;
  std::string error;
  // The ad list names a single title, which makes the random ad pick below predictable.
  ASSERT_TRUE(c.BuildFrom(R"({"games":[{"gameType":"Sheepish"},{"gameType":"WoolRush"},{"gameType":"HoneyHive"}],
                              "adGameList":["HoneyHive"]})",
                          EChannelType::None, error));
  bool sawWool = false, sawHoney = false;
  // Two titles remain once Sheepish is excluded. With even odds, the chance that 200 draws miss
  // one of them is negligible, so the test is random but does not fail by luck.
  for (int i = 0; i < 200; ++i) {
    const VexoGameData* d = c.GetRandomVexoGameData(EGameType::Sheepish);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->gameType, EGameType::Sheepish);
    sawWool |= d->gameType == EGameType::WoolRush;
    sawHoney |= d->gameType == EGameType::HoneyHive;
  }
  EXPECT_TRUE(sawWool && sawHoney);
  EXPECT_EQ(c.GetRandomAdGameData()->gameType, EGameType::HoneyHive);
  // When the only row is the excluded title, the pick is null rather than that title or an endless
  // search. A missing ad list gives null as well, so callers must check both results.
  VexoGameCatalog alone;
  ASSERT_TRUE(alone.BuildFrom(R"({"games":[{"gameType":"Sheepish"}]})", EChannelType::None, error));
  EXPECT_EQ(alone.GetRandomVexoGameData(EGameType::Sheepish), nullptr);
  EXPECT_EQ(alone.GetRandomAdGameData(), nullptr);
}

}  // namespace
