#include <gtest/gtest.h>

#include <set>

#include "core/Localization.hpp"
#include "engine/data/Resources.hpp"
#include "support/data_dir_fixture.hpp"

namespace {

// Every key the screens and the level catalogue ask for.
std::set<std::string> RequiredKeys() {
  std::set<std::string> keys{"btn_play",        "gameName",         "setting_title",  "privacy",
                             "userAgreement",   "puse_title",       "level_id",       "result_win",
                             "result_lose",     "tip_title",        "btn_getTip",     "btn_skip",
                             "get_tip_content", "skip_tip_content", "Adventure_name", "Vimble_name",
                             "btn_ok",          "btn_cancel",       "loading_tip",    "chapter_title",
                             "Adventure_progress", "Vimble_progress", "setting_sound", "setting_language",
                             "setting_rate",    "setting_qq"};
  for (const char* level :
       {"LA_1",        "LA_PushBox",        "LA_Key",        "LA_JumpDouble", "LA_KnockDoor",
        "LA_DragLock", "LA_DragPlayer",     "LA_DragUI",     "LA_DragMap",    "LA_NoNextLevel",
        "LA_KeyInBox", "LA_SheepFly",       "LA_AlphaPath1", "LA_Sky",        "LA_DragUI2",
        "LA_TwoDoor",  "LA_CameraMoveDown", "LA_DragJump",   "LA_ClickKey",   "LA_MoveText",
        "LR_Run2Wolf", "LR_WolfJump",       "LR_TrapWolf",   "LR_FlyBird",    "LR_SleepWolf"}) {
    keys.insert(std::string(level) + "_D");
    keys.insert(std::string(level) + "_T");
  }
  return keys;
}

std::unordered_map<std::string, std::string> Load(const char* name, std::vector<std::string>* dups) {
  testsupport::ScopedDataDir shipped(eng::Resources::FindDataDir("", ""));
  auto path = eng::Resources::Find(name, {"", ".txt"});
  EXPECT_TRUE(path) << name;
  auto text = path ? eng::Resources::ReadText(*path) : std::nullopt;
  return text ? Localization::ParseLanguageText(*text, dups) : std::unordered_map<std::string, std::string>{};
}

TEST(LanguageFiles, EachShippedFileHasExactlyTheRequiredKeys) {
  const std::set<std::string> required = RequiredKeys();
  for (const char* name : {"Chinese", "ChineseT", "English"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> dups;
    auto dic = Load(name, &dups);
    EXPECT_TRUE(dups.empty()) << dups.front();
    std::set<std::string> keys;
    for (auto& [k, v] : dic) {
      keys.insert(k);
      EXPECT_FALSE(v.empty()) << k;
    }
    EXPECT_EQ(keys, required);
    // The format gets the chapter's number as {0} and the level's as {1}; the shipped texts show
    // only the level, since the first chapter's number is 2 and "2-1" would puzzle a player.
    EXPECT_NE(dic["level_id"].find("{1}"), std::string::npos);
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
    for (const std::string& s : simplifiedOnly)
      EXPECT_EQ(text.find(s), std::string::npos) << key << ": " << s;
    differing += text != simplified[key];
  }
  EXPECT_GT(differing, static_cast<int>(traditional.size()) / 2);  // not a copy of the simplified file
}

}  // namespace
