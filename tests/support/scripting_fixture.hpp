#pragma once
// Shared pieces of the level-scripting tests: an engine per test, the scripting types plus a
// condition whose answer the test sets and an effect that notes when it is called.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Time.hpp"
#include "scripting/CBase.hpp"
#include "scripting/ScriptingRegistration.hpp"

namespace scripting_test {

using nlohmann::json;

class FixedCondition : public CBase {
 public:
  bool holds = false;
  int evaluations = 0;
  bool VerifyCondition() override {
    ++evaluations;
    return holds;
  }
};

// Target of the triggers' lists: the game time of each call, in seconds.
class Effect : public eng::Component {
 public:
  std::vector<double> hits;
  void Hit() { hits.push_back(eng::Time::Now()); }
};

class ScriptingTest : public ::testing::Test {
 protected:
  ScriptingTest() {
    auto& r = eng::TypeRegistry::Get();
    r.Clear();
    RegisterScriptingComponents(r);
    r.Register<FixedCondition>("FixedCondition", "CBase").Field("holds", &FixedCondition::holds);
    r.Register<Effect>("Effect").Op("Hit", &Effect::Hit);
    effect = engine.CreateRoot("Effect")->AddComponent<Effect>();
  }
  ~ScriptingTest() override { eng::TypeRegistry::Get().Clear(); }

  // The list every test trigger raises: one call of the scene's Effect.
  static json HitEffect() {
    return json::array({{{"target", "/Effect"}, {"component", "Effect"}, {"op", "Hit"}}});
  }

  // A node carrying one component of `type` that raises HitEffect, with `fields` on top.
  static json TriggerNode(const std::string& name, const std::string& type,
                          const json& fields = json::object()) {
    json component = {{"type", type}, {"m_voidEvent", HitEffect()}};
    component.update(fields);
    return {{"name", name}, {"components", json::array({component})}};
  }

  // Builds a level from its root node, adds it to the scene and runs one frame so that its
  // starts have run.
  eng::Node* Load(const json& root) {
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson({{"version", 1}, {"root", root}}, "test.json", &errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    if (!tree) return nullptr;
    eng::Node* level = engine.AddRoot(std::move(tree));
    Frames(1);
    return level;
  }

  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  eng::Engine engine;
  Effect* effect = nullptr;
};

}  // namespace scripting_test
