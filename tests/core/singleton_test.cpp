/*
 * Checks how Manager::Instance() settles on one component: it makes a named node when the scene
 * holds none, takes an active and enabled one that is already there, and searches again once the
 * known one is destroyed. Each test has its own Engine, but the instance is reached through static
 * calls.
 */
#include <gtest/gtest.h>

#include "core/Singleton.hpp"
#include "engine/scene/Engine.hpp"

namespace sample {
class Manager : public Singleton<Manager> {
 public:
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};
}  // namespace sample

namespace {

using sample::Manager;

// Looks only at the direct children of root; each name match adds 1 through the bool result.
int CountNamed(eng::Node* root, const std::string& name) {
  int n = 0;
  for (size_t i = 0; i < root->ChildCount(); ++i) n += root->Child(i)->Name() == name;
  return n;
}

TEST(Singleton, CreatesOneNamedNodeWhenTheSceneHasNone) {
  eng::Engine engine;
  Manager* first = Manager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(CountNamed(engine.SceneRoot(), "Singleton of sample::Manager"), 1);
  EXPECT_EQ(first->awakeCount, 1);
}

TEST(Singleton, FindsAnActiveEnabledInstanceInTheScene) {
  eng::Engine engine;
  Manager::SetInstance(nullptr);
  eng::Node* off = engine.CreateRoot("Off");
  off->AddComponent<Manager>();
  // The two unusable candidates are created before the live one, so a search that ignored node
  // activity or component enabling could return either of them.
  off->SetActive(false);
  eng::Node* disabledHolder = engine.CreateRoot("Disabled");
  disabledHolder->AddComponent<Manager>()->SetEnabled(false);
  eng::Node* deep = engine.CreateRoot("Managers")->CreateChild("Audio");
  Manager* live = deep->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), live);
  EXPECT_EQ(CountNamed(engine.SceneRoot(), "Singleton of sample::Manager"), 0);
}

TEST(Singleton, DestroyedOrReplacedInstanceIsNotReturned) {
  eng::Engine engine;
  eng::Node* a = engine.CreateRoot("A");
  Manager* first = a->AddComponent<Manager>();
  ASSERT_EQ(Manager::Instance(), first);

  Manager* claimed = engine.CreateRoot("B")->AddComponent<Manager>();
  Manager::SetInstance(claimed);
  EXPECT_EQ(Manager::Instance(), claimed);

  engine.DestroyImmediate(engine.Find("/B"));
  EXPECT_EQ(Manager::Instance(), first);  // searched again, found the survivor
}

}  // namespace
