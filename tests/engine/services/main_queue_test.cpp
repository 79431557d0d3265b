/*
 * Tests a queue that takes work from any thread through Post and runs it in the thread that calls
 * Drain. Each piece is posted with an owner, given as an object, an object's id, a shared token or
 * the whole process, and runs only if that owner is still alive when its turn comes. The queue is
 * shared static state, so each test drains what it posted before it ends.
 */
#include "engine/services/MainQueue.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/scene/Object.hpp"

using eng::MainQueue;
using eng::QueueOwner;

namespace {

// Posts one piece of work for the owner a case makes, lets the case end the owner's life or
// not, drains, and reports whether the work ran.
TEST(MainQueue, WorkRunsOnlyWhileItsOwnerLives) {
  struct Case {
    const char* name;
    std::function<bool()> ran;
  };
  // `beforeDrain` runs between the post and the drain, which is the window in which an owner may
  // die. The work writes to a local of this call, so it must be run or dropped before the return.
  auto runsFor = [](QueueOwner owner, const std::function<void()>& beforeDrain) {
    bool ran = false;
    MainQueue::Post(owner, [&ran] { ran = true; });
    beforeDrain();
    MainQueue::Drain();
    return ran;
  };
  const Case alive[] = {
      {"live object", [&] {
         auto object = std::make_unique<eng::Object>();
         return runsFor(object.get(), [] {});
       }},
      {"live token", [&] {
         auto token = std::make_shared<int>(0);
         return runsFor(token, [] {});
       }},
      {"the program", [&] { return runsFor(QueueOwner::Process(), [] {}); }},
  };
  // A default-made owner and a null object count as gone, so their work is dropped; work without a
  // natural owner has to name Process().
  const Case gone[] = {
      {"object destroyed", [&] {
         auto object = std::make_unique<eng::Object>();
         return runsFor(object.get(), [&] { object.reset(); });
       }},
      {"object destroyed, its slot reused", [&] {
         auto object = std::make_unique<eng::Object>();
         std::unique_ptr<eng::Object> successor;
         // Posts by id, then makes a new object right after the old one is freed, so that it can
         // take over the freed slot. The old id must not match the newcomer.
         return runsFor(object->Id(), [&] {
           object.reset();
           successor = std::make_unique<eng::Object>();
         });
       }},
      {"token released", [&] {
         auto token = std::make_shared<int>(0);
         // Handing over a weak pointer leaves `token` as the only strong reference, so the reset
         // really ends the owner.
         return runsFor(std::weak_ptr<int>(token), [&] { token.reset(); });
       }},
      {"no owner", [&] { return runsFor(QueueOwner(), [] {}); }},
      {"null object", [&] { return runsFor(static_cast<const eng::Object*>(nullptr), [] {}); }},
  };
  for (const Case& c : alive) EXPECT_TRUE(c.ran()) << c.name;
  for (const Case& c : gone) EXPECT_FALSE(c.ran()) << c.name;
  // Work for dead owners must be discarded, not kept for a later drain.
  EXPECT_EQ(MainQueue::Pending(), 0u);
}

// The owner is checked as each piece comes due, not when the batch is taken.
TEST(MainQueue, EarlierWorkCanEndALaterOwner) {
  auto screen = std::make_unique<eng::Object>();
  std::vector<int> order;
  MainQueue::Post(QueueOwner::Process(), [&] {
    order.push_back(1);
    screen.reset();
  });
  // `screen` is alive when this is posted, but the piece before it in the same drain destroys it,
  // so 2 never appears.
  MainQueue::Post(screen.get(), [&] { order.push_back(2); });
  MainQueue::Post(QueueOwner::Process(), [&] {
    order.push_back(3);
    MainQueue::Post(QueueOwner::Process(), [&] { order.push_back(4); });  // next drain
  });
  MainQueue::Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  MainQueue::Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}

TEST(MainQueue, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
  constexpr int kThreads = 8, kEach = 2000;
  auto token = std::make_shared<int>(0);
  // Only the drained work touches these lists, and it runs in this thread, so they need no lock.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is copied because the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) MainQueue::Post(token, [&seen, t, i] { seen[t].push_back(i); });
    });
  }
  // Draining while they post is the real use: work posted meanwhile waits for the next drain.
  size_t total = 0;
  while (total < static_cast<size_t>(kThreads * kEach)) {
    MainQueue::Drain();
    total = 0;
    for (const auto& list : seen) total += list.size();
  }
  // All work has arrived, but each thread must still be joined: destroying a joinable std::thread
  // ends the program.
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << t;
    // Each list must read 0 to 1999 in order; how the threads interleave is left open.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
  }
}

}  // namespace
