// Which references of the game's components a template must set. A required one left out fails
// the load with the usual file/node/field line; the ones the game tolerates empty (looked up at
// run time, or reported when an operation needs them) still load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"

namespace {

class RequiredRefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::TypeRegistry::Get().Clear();
    app::RegisterAllComponents(eng::TypeRegistry::Get());
  }
  void TearDown() override { eng::TypeRegistry::Get().Clear(); }
};

constexpr const char* kUnset = "a required reference is not set";

TEST_F(RequiredRefsTest, AComponentWithoutItsRequiredReferencesDoesNotLoad) {
  struct Case {
    const char* type;
    std::set<std::string> required;  // empty: the component loads with no field set
  } cases[] = {
      {"Door", {"doorSp", "bc2d", "handleSp"}},
      {"BrokenBoxList", {"c2d"}},
      {"SleepWolfSpeedCtrl", {"endPos", "wolfCtrl"}},
      {"WolfJumpTrigger", {"posTsf", "triggerTsf"}},
      {"FrameAnimation", {"spriteR"}},
      {"CSpeedY", {"rid2d"}},
      {"EventMoveToTarget", {"targetTsf"}},
      {"MaskUI", {"maskImage"}},
      {"LevelSelectUI", {"rootRect", "levelItemTemplate", "grid1Tsf", "grid2Tsf"}},  // rootRect: BasePanelUI
      {"MainUI", {"rootRect"}},
      {"UISheepAnim", {"animator"}},
      {"CuruePanel", {"grid", "itemObj"}},
      // Looked up on first use, or reported by the operation that needs them.
      {"PlayerAnim", {}},
      {"NPCAnim", {}},
      {"EventBody2D", {}},
      {"EventSetParent", {}},
      {"EventExplode", {}},
      {"ExplodeOnClick", {}},
      {"TTapOn", {}},
      {"DraggableWidget", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson(
        {{"version", 1}, {"root", {{"name", "Root"}, {"components", {{{"type", c.type}}}}}}}, "test.json",
        &errors);
    std::set<std::string> unset;
    for (const std::string& e : errors) {
      const std::string prefix = std::string("test.json: /Root: field '") + c.type + ".";
      ASSERT_EQ(e.rfind(prefix, 0), 0u) << e;
      ASSERT_NE(e.find(kUnset), std::string::npos) << e;
      unset.insert(e.substr(prefix.size(), e.find('\'', prefix.size()) - prefix.size()));
    }
    EXPECT_EQ(unset, c.required);
    EXPECT_EQ(tree == nullptr, !c.required.empty());
  }
}

TEST_F(RequiredRefsTest, ARequiredReferenceSetToNullIsUnsetToo) {
  std::vector<std::string> errors;
  auto tree = eng::Templates::BuildFromJson(
      {{"version", 1},
       {"root",
        {{"name", "Root"},
         {"components", {{{"type", "WolfJumpTrigger"}, {"posTsf", ""}, {"triggerTsf", nullptr}}}}}}},
      "test.json", &errors);
  EXPECT_EQ(tree, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::string("test.json: /Root: field 'WolfJumpTrigger.triggerTsf': ") + kUnset);
}

}  // namespace
