/*
 * Checks a growable list whose count and capacity are both visible to callers. The index operator
 * is bounded by the capacity rather than the count, so the tests can also look at slots that hold
 * no item. Adding, trimming, clearing and releasing are each judged by what they do to the
 * contents and to the capacity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/QuickList.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

namespace {

std::vector<int> Items(QuickList<int>& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

QuickList<int> Of(std::initializer_list<int> items) {
  QuickList<int> list;
  for (int v : items) list.Add(v);
  return list;
}

// A full array doubles, but never to less than 32. From 40, the 41st item gives 80; from 3,
// doubling would give only 6, so it becomes 32; the default 8 goes to 32 and then to 64 at the
// 33rd item.
TEST(QuickList, GrowsToTwiceItsCapacityButAtLeast32) {
  eng::Engine engine;
  struct Case {
    int initial;  // -1: the default constructor
    int adds;
    int capacity;
  } cases[] = {{-1, 8, 8}, {-1, 9, 32}, {-1, 33, 64}, {0, 1, 32}, {3, 4, 32}, {40, 41, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "initial " << c.initial << ", adds " << c.adds);
    QuickList<int> list = c.initial < 0 ? QuickList<int>() : QuickList<int>(c.initial);
    std::vector<int> expected;
    for (int i = 0; i < c.adds; ++i) {
      list.Add(i * 7);
      expected.push_back(i * 7);
    }
    EXPECT_EQ(list.Capacity(), c.capacity);
    EXPECT_EQ(Items(list), expected);  // growing keeps the contents
  }
}

// A value that is absent or an index outside 0 to count - 1 leaves the list unchanged.
TEST(QuickList, RemovesTheFirstMatchOrTheIndexAndKeepsTheOrder) {
  eng::Engine engine;
  struct Case {
    const char* name;
    void (*remove)(QuickList<int>&);
    std::vector<int> left;
  } cases[] = {
      {"first of two", [](QuickList<int>& l) { l.Remove(1); }, {2, 1, 3}},
      {"absent", [](QuickList<int>& l) { l.Remove(9); }, {1, 2, 1, 3}},
      {"at 1", [](QuickList<int>& l) { l.RemoveAt(1); }, {1, 1, 3}},
      {"last", [](QuickList<int>& l) { l.RemoveAt(3); }, {1, 2, 1}},
      {"at count", [](QuickList<int>& l) { l.RemoveAt(4); }, {1, 2, 1, 3}},
      {"negative", [](QuickList<int>& l) { l.RemoveAt(-1); }, {1, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuickList<int> list = Of({1, 2, 1, 3});
    c.remove(list);
    EXPECT_EQ(Items(list), c.left);
    EXPECT_EQ(list[list.Count()], 0);  // the slot given up holds nothing stale
  }
  // After Release there is no array at all, and removing must cope with that.
  QuickList<int> released;
  released.Release();
  released.Remove(1);
  released.RemoveAt(0);
  EXPECT_EQ(released.Count(), 0);
}

TEST(QuickList, ToArrayTrimsAndHandsOutTheListsOwnArray) {
  eng::Engine engine;
  QuickList<int> list = Of({4, 5, 6});
  // The capacity shrinks from 8 to the 3 items in use. The result shares the list's storage, so
  // the 40 written through it is seen in the list.
  auto array = list.ToArray();
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(list.Capacity(), 3);
  array[0] = 40;
  EXPECT_EQ(list[0], 40);

  QuickList<int> empty;
  EXPECT_TRUE(empty.ToArray().empty());
  EXPECT_EQ(empty.Capacity(), 0);
  empty.Add(1);
  EXPECT_EQ(empty.Capacity(), 32);
}

TEST(QuickList, ClearKeepsTheArrayReleaseDropsIt) {
  eng::Engine engine;
  QuickList<int> list = Of({1, 2, 3});
  // Only the count is reset; the array and its old values stay, ready to be filled again without
  // growing.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 8);
  EXPECT_EQ(list[1], 2);  // slots past the count are still reachable
  list.Release();
  EXPECT_EQ(list.Capacity(), 0);
  list.Add(7);
  EXPECT_EQ(Items(list), std::vector<int>{7});
  EXPECT_EQ(list.Capacity(), 32);
}

TEST(QuickList, IndexOutsideTheArrayIsAnErrorNotAWrite) {
  eng::Engine engine;
  eng::Log::ClearRecent();
  QuickList<int> list(2);
  list.Add(1);
  list.Add(2);
  // Index 2 is the first one past a capacity of 2. The write is logged and lost: reading the same
  // index afterwards gives 0, and the two items keep their values.
  list[2] = 99;
  list[-1] = 99;
  EXPECT_TRUE(eng::Log::Contains("QuickList: index 2 outside the capacity 2"));
  EXPECT_EQ(list[2], 0);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2}));
}

}  // namespace
