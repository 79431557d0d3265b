#include <gtest/gtest.h>

#include "core/Localization.hpp"
#include "engine/data/Resources.hpp"
#include "support/data_dir_fixture.hpp"

namespace {

std::unordered_map<std::string, std::string> Load(const char* name, std::vector<std::string>* dups) {
  testsupport::ScopedDataDir shipped(eng::Resources::FindDataDir("", ""));
  auto path = eng::Resources::Find(name, {"", ".txt"});
  EXPECT_TRUE(path) << name;
  auto text = path ? eng::Resources::ReadText(*path) : std::nullopt;
  return text ? Localization::ParseLanguageText(*text, dups) : std::unordered_map<std::string, std::string>{};
}

// Which keys each file must hold is the data checker's test (tests/app); here, the texts.
TEST(LanguageFiles, EachShippedFileReadsCleanlyWithATextForEveryKey) {
  eng::Resources::SetDataDir(eng::Resources::FindDataDir("", ""));
  for (const char* name : {"Chinese", "ChineseT", "English"}) {
    SCOPED_TRACE(name);
    auto path = eng::Resources::Find(name, {"", ".txt"});
    ASSERT_TRUE(path) << name;
    auto text = eng::Resources::ReadText(*path);
    ASSERT_TRUE(text);
    std::vector<Localization::LineProblem> problems;
    auto dic = Localization::ParseLanguageText(*text, nullptr, &problems);
    for (auto& p : problems) ADD_FAILURE() << *path << ":" << p.line << ": " << p.message;
    for (auto& [k, v] : dic) EXPECT_FALSE(v.empty()) << k;
    // The format gets the chapter's number as {0} and the level's as {1}; the shipped texts show
    // only the level, since the first chapter's number is 2 and "2-1" would puzzle a player.
    EXPECT_NE(dic[TextKey::LevelId].find("{1}"), std::string::npos);
  }
}

TEST(LanguageFiles, TraditionalTextUsesTraditionalCharacters) {
  // Simplified forms that the traditional file must not contain, and their traditional forms.
  const std::string simplifiedOnly[] = {"这", "门", "关", "过", "锁", "钥", "里", "么",
                                        "开", "对", "没", "让", "桥", "跃", "设", "协",
                                        "议", "隐", "获", "视", "频", "还", "从", "后"};
  auto traditional = Load("ChineseT", nullptr);
  auto simplified = Load("Chinese", nullptr);
  int differing = 0;
  for (auto& [key, text] : traditional) {
    // The thanks letter and its buttons too: a traditional reader gets the letter in their script.
    for (const std::string& s : simplifiedOnly)
      EXPECT_EQ(text.find(s), std::string::npos) << key << ": " << s;
    differing += text != simplified[key];
  }
  EXPECT_GT(differing, static_cast<int>(traditional.size()) / 2);  // not a copy of the simplified file
}

}  // namespace
