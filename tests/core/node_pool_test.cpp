/*
 * Checks pools that keep idle scene nodes for reuse, from a single pool up to the manager that
 * owns the groups. A controller owns one group node and finds its pools by name; each pool has a
 * root node under that group where its idle nodes wait, switched off. The manager creates three
 * such controllers under a scene object. Nodes are destroyed at a frame, so the tests run
 * EndFrame() before they count what is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/NodePoolCtrl.hpp"
#include "core/PoolManager.hpp"
#include "core/PoolRegistration.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace {

class NodePoolTest : public ::testing::Test {
 protected:
  // The recent log outlives a single test, so it is cleared to keep an earlier test's message from
  // satisfying a check here.
  void SetUp() override { eng::Log::ClearRecent(); }
  // Returns handles because they turn false once their node is destroyed, where a plain pointer
  // would dangle.
  std::vector<eng::Handle<eng::Node>> Spawn(int n) {
    std::vector<eng::Handle<eng::Node>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(engine_.CreateRoot("Coin" + std::to_string(i)));
    return out;
  }
  void EndFrame() { engine_.Frame(1.0 / 30); }
  eng::Engine engine_;
};

// The limit is size plus one. With size 0, three recycled nodes leave one; with size 3, two
// recycled nodes stay under the limit and both are kept.
TEST_F(NodePoolTest, KeepsOneMoreThanItsSizeAndDestroysTheRest) {
  struct Case {
    int size;
    int recycled;
    int kept;
  } cases[] = {{NodePool::DefaultSize, 12, 11}, {NodePool::DefaultSize, 11, 11}, {0, 3, 1}, {3, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", recycled " << c.recycled);
    NodePoolCtrl ctrl("Model", engine_.CreateRoot("Pools"));
    NodePool* pool = ctrl.GetPool("Coin");
    pool->SetSize(c.size);
    auto coins = Spawn(c.recycled);
    for (auto& coin : coins) pool->Recycle(coin.Get());
    EndFrame();
    int alive = 0;
    for (auto& coin : coins) alive += coin ? 1 : 0;
    // The living nodes, the idle list and the children of the pool's root must agree, or a surplus
    // node was dropped from the list without being destroyed.
    EXPECT_EQ(alive, c.kept);
    EXPECT_EQ(static_cast<int>(pool->IdleCount()), c.kept);
    EXPECT_EQ(static_cast<int>(pool->Root()->ChildCount()), c.kept);
    ctrl.Destroy();
    EndFrame();
  }
}

TEST_F(NodePoolTest, GetHandsOutTheOldestActivatedAndRecycleKeepsTheLocalPlacement) {
  NodePoolCtrl ctrl("Effect", engine_.CreateRoot("Pools"));
  NodePool* pool = ctrl.GetPool("Spark");
  EXPECT_EQ(pool->Get(), nullptr);  // the pool never creates

  eng::Node* holder = engine_.CreateRoot("Holder");
  // Under this holder, A at local (1, 2, 0) stands at (11, 7, 0) in the world. Recycling keeps the
  // local numbers, so its place in the world changes with the new parent.
  holder->SetLocalPosition({10, 5, 0});
  eng::Node* a = holder->CreateChild("A");
  a->SetLocalPosition({1, 2, 0});
  a->SetLocalScale({2, 2, 1});
  eng::Node* b = engine_.CreateRoot("B");
  pool->Recycle(a);
  pool->Recycle(b);
  pool->Recycle(a);  // already idle: held once, so never handed out twice
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), pool->Root());
  EXPECT_EQ(pool->Root()->Parent(), ctrl.Root());
  EXPECT_EQ(pool->Root()->Name(), "Spark");
  EXPECT_EQ(a->LocalPosition(), (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(a->LocalScale(), (eng::Vec3{2, 2, 1}));

  // Nodes come back in the order they were recycled. Get switches a node on but leaves it under
  // the pool's root, so moving it elsewhere is up to the caller.
  EXPECT_EQ(pool->Get(), a);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->Parent(), pool->Root());
  EXPECT_EQ(pool->Get(), b);
  EXPECT_EQ(pool->Get(), nullptr);
}

TEST_F(NodePoolTest, IdleObjectsDestroyedElsewhereArePassedOver) {
  NodePoolCtrl ctrl("UI", nullptr);
  NodePool* pool = ctrl.GetPool("Label");
  auto coins = Spawn(2);
  pool->Recycle(coins[0].Get());
  pool->Recycle(coins[1].Get());
  coins[0]->Destroy();
  // No frame has run since Destroy, so a node that is only marked for destruction is passed over
  // as well.
  EXPECT_EQ(pool->Get(), coins[1].Get());
}

// Taking in its own root or a node above it would make the tree a loop. The pool logs the refusal
// and leaves the node active and where it was.
TEST_F(NodePoolTest, RefusesToHoldItsOwnRootOrAnAncestorOfIt) {
  eng::Node* pools = engine_.CreateRoot("Pools");
  NodePoolCtrl ctrl("Model", pools);
  NodePool* pool = ctrl.GetPool("Coin");
  pool->Recycle(pool->Root());
  pool->Recycle(pools);
  EXPECT_TRUE(eng::Log::Contains("the pool's root lies inside it"));
  EXPECT_EQ(pool->IdleCount(), 0u);
  EXPECT_TRUE(pools->ActiveSelf());
  EXPECT_EQ(pools->Parent(), engine_.SceneRoot());
}

TEST_F(NodePoolTest, ReleasingPoolsAndGroups) {
  eng::Node* pools = engine_.CreateRoot("Pools");
  NodePoolCtrl ctrl("Model", pools);
  EXPECT_EQ(ctrl.GetPool(""), nullptr);
  NodePool* coin = ctrl.GetPool("Coin");
  EXPECT_EQ(ctrl.GetPool("Coin"), coin);
  NodePool* gem = ctrl.GetPool("Gem");
  auto coins = Spawn(2);
  coin->Recycle(coins[0].Get());
  gem->Recycle(coins[1].Get());
  // Taken before any release, because reading Root() afterwards makes a new node and would hide
  // that the old one is gone.
  eng::Handle<eng::Node> coinRoot(coin->Root()), gemRoot(gem->Root()), group(ctrl.Root());

  ctrl.ReleasePool(coin);  // released, still registered
  EndFrame();
  EXPECT_FALSE(coins[0]);
  EXPECT_FALSE(coinRoot);
  EXPECT_EQ(ctrl.GetPool("Coin"), coin);
  EXPECT_NE(coin->Root(), nullptr);  // a new root on the next read
  EXPECT_EQ(ctrl.PoolCount(), 2u);

  // Releasing by name also removes the pool from the controller, unlike releasing by pointer, so
  // the count falls from 2 to 1. An unknown name changes nothing.
  ctrl.ReleasePool(std::string("Gem"));
  ctrl.ReleasePool(std::string("Nothing"));
  EndFrame();
  EXPECT_FALSE(coins[1]);
  EXPECT_FALSE(gemRoot);
  EXPECT_EQ(ctrl.PoolCount(), 1u);

  ctrl.Destroy();
  EndFrame();
  EXPECT_FALSE(group);
  EXPECT_EQ(ctrl.PoolCount(), 0u);
  EXPECT_EQ(pools->ChildCount(), 0u);
}

// Init looks for a node called PoolManager at any depth. Without one it only logs, so it can be
// called again once the node exists.
TEST_F(NodePoolTest, PoolManagerMakesItsGroupsUnderThePoolSceneObject) {
  PoolManager* manager = engine_.CreateRoot("Managers")->AddComponent<PoolManager>();
  manager->Init();
  EXPECT_TRUE(eng::Log::Contains("the pool scene object \"PoolManager\" was not found"));
  EXPECT_EQ(manager->ModelControler, nullptr);

  eng::Node* root = engine_.CreateRoot("World")->CreateChild("PoolManager");
  manager->Init();
  ASSERT_NE(manager->ModelControler, nullptr);
  ASSERT_NE(manager->EffectControler, nullptr);
  ASSERT_NE(manager->UIControler, nullptr);
  EXPECT_EQ(manager->RootNode(), root);
  std::vector<std::string> names;
  for (size_t i = 0; i < root->ChildCount(); ++i) names.push_back(root->Child(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Model", "Effect", "UI"}));

  NodePoolCtrl* model = manager->ModelControler.get();
  manager->Init();  // existing groups stay
  EXPECT_EQ(manager->ModelControler.get(), model);
  EXPECT_EQ(root->ChildCount(), 3u);

  manager->Release();
  EndFrame();
  EXPECT_EQ(manager->ModelControler, nullptr);
  EXPECT_EQ(manager->UIControler, nullptr);
  EXPECT_EQ(root->ChildCount(), 0u);
}

// Takes the route used for scene data: the component is created from its registered name and Init
// is found and called by name. The registry is shared, so it is cleared before and after.
TEST_F(NodePoolTest, PoolManagerIsMadeAndInitialisedFromData) {
  eng::TypeRegistry& registry = eng::TypeRegistry::Get();
  registry.Clear();
  RegisterPoolComponents(registry);
  eng::Node* root = engine_.CreateRoot("PoolManager");
  auto* manager = dynamic_cast<PoolManager*>(root->AttachComponent(registry.Create("PoolManager")));
  ASSERT_NE(manager, nullptr);
  const eng::OpInfo* init = registry.Find("PoolManager")->FindOp("Init");
  ASSERT_NE(init, nullptr);
  init->call(manager, eng::Arg{});
  EXPECT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(PoolManager::Instance(), manager);
  registry.Clear();
}

}  // namespace
