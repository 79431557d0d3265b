/*
 * Checks the pool that keeps spare objects separately for each type. Return hands an object's
 * ownership to the pool, and Take gives back the latest spare or creates an object when there is
 * none. The spares are reached through static calls, so the tests empty a type where a leftover
 * would disturb them.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.hpp"
#include "engine/scene/Engine.hpp"

namespace {

struct Bullet {
  int damage = 1;
};
struct Spark {
  float life = 0;
};

TEST(ObjectPool, TakeHandsOutTheMostRecentlyReturnedSpareOrANewObject) {
  eng::Engine engine;
  Core::ObjectPool::ReleaseAll<Bullet>();
  auto fresh = Core::ObjectPool::Take<Bullet>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->damage, 1);

  auto a = std::make_unique<Bullet>(), b = std::make_unique<Bullet>();
  Bullet* first = a.get();
  Bullet* second = b.get();
  b->damage = 5;  // kept as it is, not reset
  Core::ObjectPool::Return(std::move(a));
  Core::ObjectPool::Return(std::move(b));
  // Returning an empty pointer adds nothing, so the count below stays at 2.
  Core::ObjectPool::Return(std::unique_ptr<Bullet>());
  EXPECT_EQ(Core::ObjectPool::SpareCount<Bullet>(), 2u);

  auto taken = Core::ObjectPool::Take<Bullet>();
  EXPECT_EQ(taken.get(), second);
  EXPECT_EQ(taken->damage, 5);
  EXPECT_EQ(Core::ObjectPool::Take<Bullet>().get(), first);
  // Both spares have been taken and neither was returned, so this one is newly made.
  EXPECT_NE(Core::ObjectPool::Take<Bullet>().get(), nullptr);
}

TEST(ObjectPool, ReleaseAllEmptiesOneTypeOnly) {
  eng::Engine engine;
  Core::ObjectPool::Return(std::make_unique<Bullet>());
  Core::ObjectPool::Return(std::make_unique<Spark>());
  Core::ObjectPool::ReleaseAll<Bullet>();
  EXPECT_EQ(Core::ObjectPool::SpareCount<Bullet>(), 0u);
  EXPECT_EQ(Core::ObjectPool::SpareCount<Spark>(), 1u);
  Core::ObjectPool::ReleaseAll<Spark>();
}

// Unlike other pooled objects, which keep their values, a list loses its items before it is handed
// out again, though it is the same list object.
TEST(ObjectPool, IntegerListsAreHandedOutEmpty) {
  eng::Engine engine;
  auto longs = std::make_unique<std::vector<int64_t>>(std::vector<int64_t>{1, 2});
  auto ints = std::make_unique<std::vector<int32_t>>(std::vector<int32_t>{3});
  const auto* longList = longs.get();
  Core::ObjectPool::Return(std::move(longs));
  Core::ObjectPool::Return(std::move(ints));
  auto takenLongs = Core::ObjectPool::TakeListLong();
  EXPECT_EQ(takenLongs.get(), longList);
  EXPECT_TRUE(takenLongs->empty());
  EXPECT_TRUE(Core::ObjectPool::TakeListInt()->empty());
}

}  // namespace
