// Hostile template files: numbers past float range, nesting deep enough to exhaust the stack,
// huge values in error lines and files that are not JSON. Each must give a clear error line.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "support/core_fixture.hpp"

namespace fs = std::filesystem;
using eng::Resources;
using eng::Templates;
using nlohmann::json;

namespace {

class TNumbers : public eng::Component {
 public:
  float speed = 0;
  int count = 0;
  eng::Vec2 size;
  eng::Vec3 offset;
  eng::Color tint;
  std::vector<float> steps;
};

class HostileInputTest : public coretest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::TypeRegistry::Get()
        .Register<TNumbers>("TNumbers")
        .Field("speed", &TNumbers::speed)
        .Field("count", &TNumbers::count)
        .Field("size", &TNumbers::size)
        .Field("offset", &TNumbers::offset)
        .Field("tint", &TNumbers::tint)
        .Field("steps", &TNumbers::steps);
  }
  // Builds {"version": 1, "root": ROOT}; the errors it gives.
  static std::vector<std::string> Errors(const json& root) {
    std::vector<std::string> errors;
    auto tree = Templates::BuildFromJson(json{{"version", 1}, {"root", root}}, "Hostile.json", &errors);
    EXPECT_EQ(tree, nullptr);
    return errors;
  }
  // The same for a whole file as text: a deep value is parsed in place, never copied (a copy
  // recurses once per level).
  static std::vector<std::string> ErrorsOfText(const std::string& text) {
    std::vector<std::string> errors;
    EXPECT_EQ(Templates::BuildFromJson(json::parse(text), "Hostile.json", &errors), nullptr);
    return errors;
  }
  static json Leaf(json node) {
    node["name"] = "Leaf";
    return json{{"name", "Root"}, {"children", {node}}};
  }
};

// Text, not a json value: "1e300" must reach the reader as the parser sees it.
json Parse(const std::string& text) {
  return json::parse(text);
}

TEST_F(HostileInputTest, NumbersPastFloatRangeAreRefusedNamingFileNodeAndField) {
  struct Case {
    const char* node;  // the Leaf node's keys, as JSON text
    const char* where;
  } cases[] = {
      {R"({"components": [{"type": "TNumbers", "speed": 1e300}]})", "field 'TNumbers.speed'"},
      {R"({"components": [{"type": "TNumbers", "speed": -3.5e38}]})", "field 'TNumbers.speed'"},
      {R"({"components": [{"type": "TNumbers", "count": 3000000000}]})", "field 'TNumbers.count'"},
      {R"({"components": [{"type": "TNumbers", "count": -3000000000}]})", "field 'TNumbers.count'"},
      {R"({"components": [{"type": "TNumbers", "size": [16, 1e300]}]})", "field 'TNumbers.size'"},
      {R"({"components": [{"type": "TNumbers", "offset": [0, 0, 1e39]}]})", "field 'TNumbers.offset'"},
      {R"({"components": [{"type": "TNumbers", "tint": [1e300, 0, 0]}]})", "field 'TNumbers.tint'"},
      {R"({"components": [{"type": "TNumbers", "steps": [1, 2, 1e300]}]})", "field 'TNumbers.steps': [2]:"},
      {R"({"position": [3e39, 0]})", "field 'position'"},
      {R"({"rotation": 1e300})", "field 'rotation'"},
      {R"({"scale": [1, -1e300]})", "field 'scale'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    auto errors = Errors(Leaf(Parse(c.node)));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Hostile.json: /Root/Leaf: " + std::string(c.where), 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("out of range"), std::string::npos) << errors[0];
  }
  // The edges of the range still load.
  std::vector<std::string> errors;
  auto tree = Templates::BuildFromJson(
      Parse(R"({"version": 1, "root": {"name": "R", "position": [3.4e38, -3.4e38],
                "components": [{"type": "TNumbers", "count": 2147483647, "speed": -1e-40}]}})"),
      "Edge.json", &errors);
  ASSERT_NE(tree, nullptr) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(tree->GetComponent<TNumbers>()->count, 2147483647);
  EXPECT_FLOAT_EQ(tree->LocalPosition().x, 3.4e38f);
}

std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST_F(HostileInputTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // 20,000 nested children, as a caller that parsed the file itself hands it over.
  const std::string children = Nested(20000, R"({"name": "N", "children": [)", R"({"name": "End"})", "]}");
  auto errors = ErrorsOfText(R"({"version": 1, "root": )" + children + "}");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("field 'children': nodes nested deeper than 64 levels"), std::string::npos);
  EXPECT_EQ(errors[0].rfind("Hostile.json: /N/N/N/", 0), 0u) << errors[0].substr(0, 100);

  // 60,000 nested arrays in one value: the error line shows the start of it, cut short.
  const std::string arrays = Nested(60000, "[", "1", "]");
  errors = ErrorsOfText(R"({"version": 1, "root": {"name": "Root", "position": )" + arrays +
                        R"(, "components": [{"type": "TNumbers", "size": )" + arrays + "}]}}");
  ASSERT_EQ(errors.size(), 2u);
  for (const std::string& e : errors) {
    EXPECT_LT(e.size(), 200u) << e.substr(0, 300);
    EXPECT_NE(e.find("got [[[[[["), std::string::npos) << e.substr(0, 300);
    EXPECT_NE(e.find("..."), std::string::npos);
  }

  // Text from outside is refused before parsing, at the bracket that goes too deep.
  std::string error;
  EXPECT_FALSE(Resources::ParseJson("{\"a\":\n " + Nested(60000, "[", "", "]") + "}", &error));
  EXPECT_EQ(error, "line 2, column 257: nested deeper than 256 levels");
  // Brackets inside strings are text, and 256 levels are allowed.
  EXPECT_TRUE(Resources::ParseJson("[\"" + std::string(1000, '[') + "\\\"[\"]", &error));
  EXPECT_TRUE(Resources::ParseJson(Nested(256, "[", "", "]"), &error)) << error;
}

// Between the text's own depth limit and the node limit: children nested 65 to 127 deep pass the
// JSON check (two levels each) and must still be refused by the node depth, each with its line.
TEST_F(HostileInputTest, ChildrenPastTheNodeDepthAreRefusedBelowTheJsonLimit) {
  struct Case {
    int depth;
    bool refused;
  } cases[] = {{64, false}, {65, true}, {100, true}, {127, true}};
  for (const auto& c : cases) {
    const std::string children =
        Nested(c.depth - 1, R"({"name": "N", "children": [)", R"({"name": "End"})", "]}");
    std::string error;
    const std::string text = R"({"version": 1, "root": )" + children + "}";
    ASSERT_TRUE(Resources::ParseJson(text, &error)) << c.depth << ": " << error;
    if (!c.refused) {
      std::vector<std::string> errors;
      EXPECT_NE(Templates::BuildFromJson(json::parse(text), "Hostile.json", &errors), nullptr) << c.depth;
      EXPECT_TRUE(errors.empty()) << c.depth << ": " << (errors.empty() ? "" : errors[0].substr(0, 200));
      continue;
    }
    const auto errors = ErrorsOfText(text);
    ASSERT_EQ(errors.size(), 1u) << c.depth;
    EXPECT_NE(errors[0].find("field 'children': nodes nested deeper than 64 levels"), std::string::npos)
        << c.depth << ": " << errors[0].substr(0, 200);
  }
}

// The depth check skips what is inside strings: an escaped quote must not end the string early,
// or the brackets after it would count as text and the deep value would reach the parser.
TEST_F(HostileInputTest, AnEscapedQuoteDoesNotHideDeepNestingAfterIt) {
  std::string error;
  for (const std::string& before : {std::string(R"("say "hi"")"), std::string(R"("\", """)")}) {
    const std::string text = "[" + before + ", " + Nested(60000, "[", "", "]") + "]";
    EXPECT_FALSE(Resources::ParseJson(text, &error)) << before;
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << before << ": " << error;
  }
}

TEST_F(HostileInputTest, LongKeysAndStringsAreCutInErrorLines) {
  const std::string huge(100000, 'x');
  auto errors = Errors(Leaf({{huge, 1}, {"components", {{{"type", huge}}, {{"type", "TNumbers"}, {"count", huge}}}}}));
  ASSERT_EQ(errors.size(), 3u);
  for (const std::string& e : errors) EXPECT_LT(e.size(), 300u) << e.substr(0, 300);
}

class HostileFileTest : public HostileInputTest {
 protected:
  void SetUp() override {
    HostileInputTest::SetUp();
    previous = Resources::DataDir();
    std::string pattern = (fs::temp_directory_path() / "sheepish-hostile-XXXXXX").string();
    root = mkdtemp(pattern.data());
    Resources::SetDataDir(root);
  }
  void TearDown() override {
    Resources::SetDataDir(previous);
    fs::remove_all(root);
    HostileInputTest::TearDown();
  }
  void Put(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  fs::path previous, root;
};

TEST_F(HostileFileTest, ALevelThatIsNotJsonReportsLineAndColumn) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\n  \"version\": 1,\n  \"root\" {}\n}", "GameLevel/Bad.json: line 3, column 10: syntax error"},
      {"{\"version\": 1,\n\"root\": {\"name\": \"a\", \"position\": [1, 2,]}}",
       "GameLevel/Bad.json: line 2, column 41: syntax error"},
      {"", "GameLevel/Bad.json: line 1, column 1: syntax error"},
      // Past the range of a double: the parser throws another kind of exception for it.
      {"{\"version\": 1,\n \"root\": {\"name\": \"a\", \"rotation\": 1e400}}",
       "GameLevel/Bad.json: line 2, column 36: number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Resources::ClearCache();
    Put("GameLevel/Bad.json", c.text);
    std::vector<std::string> errors;
    EXPECT_EQ(Templates::Build("GameLevel/Bad", &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
  std::vector<std::string> errors;
  EXPECT_EQ(Templates::Build("GameLevel/None", &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "GameLevel/None.json: missing or unreadable");
}

}  // namespace
