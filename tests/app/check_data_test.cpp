// The data checker against the shipped data (the checks on broken copies of it are the
// check-data/* script tests).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/CheckData.hpp"
#include "app/Registration.hpp"
#include "core/Localization.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TypeRegistry.hpp"

namespace {

// A key in a language file that nothing asks for is a text no player sees, most often one
// whose user was renamed: the files hold exactly the keys the code and the data use.
TEST(CheckDataKeys, EachShippedLanguageFileHasExactlyTheKeysTheGameUses) {
  eng::Resources::SetDataDir(eng::Resources::FindDataDir("", ""));
  app::RegisterAllComponents(eng::TypeRegistry::Get());
  std::set<std::string> used;
  for (const auto& [key, who] : app::UsedTextKeys()) used.insert(key);
  // Code, chapter names, every catalogue entry's hint and description, and data's labels.
  for (const char* k : {"btn_play", "Adventure_name", "LA_1_T", "LR_SleepWolf_D", "chapter_title", "level_coming_soon"})
    EXPECT_TRUE(used.contains(k)) << k;
  for (const char* name : {"Chinese", "ChineseT", "English"}) {
    SCOPED_TRACE(name);
    auto path = eng::Resources::Find(name, {"", ".txt"});
    ASSERT_TRUE(path);
    std::set<std::string> keys;
    for (auto& [k, v] : Localization::ParseLanguageText(*eng::Resources::ReadText(*path))) keys.insert(k);
    EXPECT_EQ(keys, used);
  }
}

}  // namespace
