// The data checker against the shipped data (the checks on broken copies of it are the
// check-data/* script tests).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/CheckData.hpp"
#include "app/Registration.hpp"
#include "core/Localization.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"

namespace {

// Other tests clear the registry when they end, so every test registers afresh.
void RegisterAll() {
  eng::TypeRegistry::Get().Clear();
  app::RegisterAllComponents(eng::TypeRegistry::Get());
}

// A key in a language file that nothing asks for is a text no player sees, most often one
// whose user was renamed: the files hold exactly the keys the code and the data use.
TEST(CheckDataKeys, EachShippedLanguageFileHasExactlyTheKeysTheGameUses) {
  eng::Resources::SetDataDir(eng::Resources::FindDataDir("", ""));
  RegisterAll();
  std::set<std::string> used;
  for (const auto& [key, who] : app::UsedTextKeys()) used.insert(key);
  // Code, chapter names, every catalogue entry's hint and description, and data's labels.
  for (const char* k :
       {"btn_play", "Adventure_name", "LA_1_T", "LR_SleepWolf_D", "chapter_title", "level_coming_soon"})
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

// Paths that leave the data folder are refused when the template is read, naming file, node
// and field; paths inside it load whether or not the file is there (that is the checker's).
TEST(CheckDataPaths, TheLoaderRefusesPathsThatLeaveTheDataFolder) {
  RegisterAll();
  struct Case {
    const char* component;  // JSON of the one component
    const char* error;      // "" when it loads
  };
  const Case cases[] = {
      {R"({"type": "SpriteRenderer", "picture": "../secret"})",
       "t.json: /N: field 'SpriteRenderer.picture': picture path '../secret' leaves the data folder"},
      {R"({"type": "SpriteRenderer", "picture": "/etc/secret"})", "picture path '/etc/secret' leaves"},
      {R"({"type": "SpriteRenderer", "picture": "UI/../../secret"})",
       "picture path 'UI/../../secret' leaves"},
      {R"({"type": "Image", "sprite": "../x.svg"})", "field 'Image.sprite': picture path '../x.svg' leaves"},
      {R"([{"type": "SpriteRenderer"}, {"type": "FrameAnimation", "spriteR": "/N", "spriteList": ["UI/a", "../b"]}])",
       "field 'FrameAnimation.spriteList': picture path '../b' leaves"},
      {R"({"type": "AudioSource", "clip": "../../x"})", "sound path '../../x' leaves"},
      {R"({"type": "VideoPlayer", "clipPath": "/tmp/v.webm"})", "video path '/tmp/v.webm' leaves"},
      {R"({"type": "SpriteRenderer", "picture": "UI/./Art/not_there"})", ""},
      {R"({"type": "SpriteRenderer", "picture": "UI/..x/y"})", ""},
      {R"({"type": "SpriteRenderer", "picture": ""})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    nlohmann::json components = nlohmann::json::parse(c.component);
    if (!components.is_array()) components = nlohmann::json::array({components});
    const nlohmann::json doc = {{"version", 1}, {"root", {{"name", "N"}, {"components", components}}}};
    std::vector<std::string> errors;
    const bool built = eng::Templates::BuildFromJson(doc, "t.json", &errors) != nullptr;
    if (*c.error == 0) {
      EXPECT_TRUE(built);
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      EXPECT_FALSE(built);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
}

}  // namespace
