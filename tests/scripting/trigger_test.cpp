/*
 * Checks the rules common to triggers, using a TDelay that relays each activation to the shared
 * effect. An activation first has to pass the conditions and the limit, then it is counted, and
 * then it fires at once or after the delay. The tests tell these stages apart by comparing
 * triggerCount, which moves at activation, with the effect's hits, which move at firing. Frames
 * advance 0.1 s each, and the expected times are worked out from that.
 */
#include <string>
#include <vector>

#include "engine/scene/Node.hpp"
#include "scripting/TDelay.hpp"
#include "support/scripting_fixture.hpp"

using namespace scripting_test;

namespace {

class TriggerRules : public ScriptingTest {
 protected:
  // A level with one condition node per answer ("C0", "C1", ...) and a relay trigger that
  // lists them all.
  TDelay* LoadRelay(const std::vector<bool>& answers, json fields = json::object()) {
    json children = json::array();
    json list = json::array();
    for (size_t i = 0; i < answers.size(); ++i) {
      std::string name = "C" + std::to_string(i);
      children.push_back(
          {{"name", name},
           {"components", json::array({{{"type", "FixedCondition"}, {"holds", answers[i]}}})}});
      list.push_back(name);
    }
    fields["conditionList"] = list;
    children.push_back(TriggerNode("Trigger", "TDelay", fields));
    level = Load({{"name", "Level"}, {"children", children}});
    return level ? level->Find("Trigger")->GetComponent<TDelay>() : nullptr;
  }
  // The index must be below the number of answers given to LoadRelay, since the node found is used
  // without a check.
  FixedCondition* Condition(int i) {
    return level->Find("C" + std::to_string(i))->GetComponent<FixedCondition>();
  }

  eng::Node* level = nullptr;
};

TEST_F(TriggerRules, ConditionsCombineAndAreAllEvaluated) {
  struct Case {
    const char* type;
    std::vector<bool> answers;
    bool fires;
  };
  // An empty list passes for every type, NOT included. NOT means that none of the conditions
  // holds: {false, false} fires, and {true, false} does not.
  const std::vector<Case> cases = {
      {"AND", {}, true},
      {"OR", {}, true},
      {"NOT", {}, true},
      {"AND", {true, true}, true},
      {"AND", {true, false}, false},
      {"AND", {false, true}, false},
      {"OR", {false, false}, false},
      {"OR", {true, false}, true},
      {"NOT", {false}, true},
      {"NOT", {true}, false},
      {"NOT", {false, false}, true},
      {"NOT", {true, false}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " of " + std::to_string(c.answers.size()));
    effect->hits.clear();
    TDelay* t = LoadRelay(c.answers, {{"conditionType", c.type}});
    ASSERT_NE(t, nullptr);
    t->OnTrigger();
    EXPECT_EQ(effect->hits.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(t->triggerCount, c.fires ? 1 : 0);
    // No short cut: a decided result still evaluates the rest, and each stores its answer.
    for (size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_EQ(Condition(static_cast<int>(i))->evaluations, 1) << "condition " << i;
      EXPECT_EQ(Condition(static_cast<int>(i))->isSatisfy, c.answers[i]) << "condition " << i;
    }
    engine.DestroyImmediate(level);
  }
}

TEST_F(TriggerRules, UnknownConditionTypeHolds) {
  TDelay* t = LoadRelay({false});
  // The value 7 matches none of the types in the table above. The single condition answers false,
  // yet the trigger fires.
  t->conditionType = static_cast<EConditionType>(7);
  t->OnTrigger();
  EXPECT_EQ(effect->hits.size(), 1u);
}

TEST_F(TriggerRules, LimitCountsOnlyActivationsThatPassTheConditions) {
  struct Step {
    bool conditionHolds;
    bool resetFirst;
    // Hits run on through the whole sequence, while countAfter starts again at each reset. That is
    // why step 4 expects 2 hits with a count of 1.
    int hitsAfter;
    int countAfter;
    bool triggerAfter;
  };
  const std::vector<Step> steps = {
      {false, false, 0, 0, false},                             // refused by the condition: not counted
      {true, false, 1, 1, true},   {true, false, 1, 1, true},  // spent
      {false, true, 1, 0, false},                              // reset, then refused again
      {true, false, 2, 1, true},   {true, false, 2, 1, true},
  };
  TDelay* t = LoadRelay({false}, {{"triggerMaxCount", 1}});
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    Condition(0)->holds = s.conditionHolds;
    // The reset comes before the activation, so in step 3 it takes the count from 1 to 0 and the
    // refusal then leaves it there, which makes room for the firing in step 4.
    if (s.resetFirst) t->ResetTrigger();
    t->OnTrigger();
    EXPECT_EQ(effect->hits.size(), static_cast<size_t>(s.hitsAfter));
    EXPECT_EQ(t->triggerCount, s.countAfter);
    EXPECT_EQ(t->trigger, s.triggerAfter);
  }
}

TEST_F(TriggerRules, EachDelayedActivationFiresOnItsOwnTime) {
  TDelay* t = LoadRelay({}, {{"delay", 0.5}});
  const double t0 = eng::Time::Now();
  t->OnTrigger();
  EXPECT_EQ(t->triggerCount, 1);  // counted at activation, not at firing
  // Puts the second activation 0.2 s after the first, so with the 0.5 s delay it is due at 0.7 and
  // not together with the first.
  Frames(2);
  t->OnTrigger();
  EXPECT_EQ(t->triggerCount, 2);
  EXPECT_TRUE(effect->hits.empty());
  Frames(10);
  ASSERT_EQ(effect->hits.size(), 2u);
  EXPECT_NEAR(effect->hits[0] - t0, 0.5, 1e-6);
  EXPECT_NEAR(effect->hits[1] - t0, 0.7, 1e-6);
}

TEST_F(TriggerRules, LimitReachedDuringAPendingDelay) {
  TDelay* t = LoadRelay({}, {{"delay", 1.0}, {"triggerMaxCount", 1}});
  const double t0 = eng::Time::Now();
  t->OnTrigger();
  Frames(3);
  // Comes at 0.3 s, with the first firing not due until 1.0. The limit already counts the pending
  // activation, so this one adds neither a count nor a hit.
  t->OnTrigger();  // spent: ignored, and the pending firing is not disturbed
  EXPECT_EQ(t->triggerCount, 1);
  t->ResetTrigger();  // does not cancel what is pending either
  Frames(10);
  ASSERT_EQ(effect->hits.size(), 1u);
  EXPECT_NEAR(effect->hits[0] - t0, 1.0, 1e-6);
}

TEST_F(TriggerRules, ClearAllEventSilencesButKeepsCounting) {
  for (double delay : {0.0, 0.5}) {
    SCOPED_TRACE("delay " + std::to_string(delay));
    effect->hits.clear();
    TDelay* t = LoadRelay({}, {{"delay", delay}});
    int runtimeCalls = 0;
    // A listener added in code has to go with the ones from the level data, so it is counted
    // separately from the effect.
    t->m_voidEvent.AddListener([&runtimeCalls] { ++runtimeCalls; });
    // This activation was accepted before the clear and is still waiting. It comes due with no
    // listeners left and stays silent, but it is counted, which gives 3 with a delay against 2
    // without.
    if (delay > 0) t->OnTrigger();  // pending while the list is dropped
    t->ClearAllEvent();
    t->OnTrigger();
    t->OnTrigger();
    t->ClearAllEvent();  // a second clear changes nothing
    Frames(10);
    EXPECT_TRUE(effect->hits.empty());
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(t->triggerCount, delay > 0 ? 3 : 2);
    EXPECT_TRUE(t->trigger);
    EXPECT_FALSE(t->HasVoidEvent());
    engine.DestroyImmediate(level);
  }
}

TEST_F(TriggerRules, PendingFiringDroppedWithItsNodeNotWithTheComponent) {
  enum class Release { DisableComponent, DeactivateNode, DeactivateLevelAndBack, DestroyLevel };
  struct Case {
    const char* name;
    Release release;
    size_t hits;
  };
  // A disabled component still delivers what it has pending. Deactivating the node, or a parent of
  // it, drops the firing for good: the level that comes back at 0.3 s, long before the 1.0 s due
  // time, does not fire either.
  const std::vector<Case> cases = {
      {"disable component", Release::DisableComponent, 1},
      {"deactivate node", Release::DeactivateNode, 0},
      {"deactivate level, reactivate before due", Release::DeactivateLevelAndBack, 0},
      {"destroy level", Release::DestroyLevel, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    effect->hits.clear();
    TDelay* t = LoadRelay({}, {{"delay", 1.0}});
    t->OnTrigger();
    Frames(2);
    switch (c.release) {
      case Release::DisableComponent:
        t->SetEnabled(false);
        break;
      case Release::DeactivateNode:
        t->node()->SetActive(false);
        break;
      case Release::DeactivateLevelAndBack:
        level->SetActive(false);
        Frames(1);
        level->SetActive(true);
        break;
      case Release::DestroyLevel:
        level->Destroy();
        break;
    }
    // Runs to at least 1.4 s, past the due time of 1.0, so a firing that was merely late would
    // still be caught.
    Frames(12);
    EXPECT_EQ(effect->hits.size(), c.hits);
    if (c.release != Release::DestroyLevel) engine.DestroyImmediate(level);
  }
}

}  // namespace
