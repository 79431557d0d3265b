/*
 * Checks how acts report their finish and how serial and parallel lists build on that. A list
 * listens to its children: the serial one starts the next child on each report, the parallel one
 * waits until every child has reported, and then the list reports in turn. Leaves and watched acts
 * write to one journal held by the fixture, and the tests read order and times from it after
 * running frames. BeginPlay honours an act's delay, Stop ends a run without a report, and Release
 * takes the tree apart along with its callbacks.
 */
#include <memory>

#include "acts/ActParallel.hpp"
#include "acts/ActSerial.hpp"
#include "support/acts_fixture.hpp"

namespace {

using actstest::ActTest;
using actstest::TimedAct;
using Strings = std::vector<std::string>;

class ActTreeTest : public ActTest {
 protected:
  // The leaf plays for duration seconds and then finishes by itself; delay is the wait between
  // BeginPlay and its start. It is handed the fixture so that its plays and stops land in the
  // shared journal.
  std::shared_ptr<TimedAct> Leaf(const std::string& name, float duration, float delay = 0) {
    return std::make_shared<TimedAct>(this, name, duration, delay);
  }
};

// B's one-second delay counts from A's finish, not from the start of the list: A runs from 0 to
// 0.5 s, B from 1.5 to 2.0 s. Running on to 4 s would show a second report.
TEST_F(ActTreeTest, SerialStartsEachChildAfterTheLastFinishedAndReportsOnce) {
  auto serial = std::make_shared<ActSerial>();
  serial->AddChildAct(std::vector<ActPtr>{Leaf("A", 0.5f), Leaf("B", 0.5f, 1.0f)});
  Watch(*serial, "root");
  serial->BeginPlay();
  RunFor(4);

  EXPECT_EQ(Whats(), (Strings{"A.play", "B.play", "root.done"}));
  const double aDone = TimeOf("A.play") + 0.5;
  // Acts move on frame by frame, so a start may come up to a frame late.
  EXPECT_NEAR(TimeOf("B.play") - aDone, 1.0, kFrame + 1e-6);
  EXPECT_NEAR(TimeOf("root.done") - TimeOf("B.play"), 0.5, kFrame + 1e-6);
  EXPECT_FALSE(serial->IsPlaying());
}

TEST_F(ActTreeTest, ParallelReportsOnceAfterItsLongestChild) {
  auto parallel = std::make_shared<ActParallel>();
  parallel->AddChildAct(std::vector<ActPtr>{Leaf("A", 1), Leaf("B", 2)});
  Watch(*parallel, "root");
  parallel->BeginPlay();
  // At 1.5 s A has been done for half a second while B, which needs 2 s, is still running.
  RunFor(1.5);
  EXPECT_EQ(Count("root.done"), 0);
  RunFor(2);
  EXPECT_EQ(Count("root.done"), 1);
  EXPECT_NEAR(TimeOf("root.done") - TimeOf("B.play"), 2.0, kFrame + 1e-6);
  EXPECT_EQ(TimeOf("A.play"), TimeOf("B.play"));
}

// Plain acts finish only when told to, so the test reports A twice by hand. A list that merely
// counted reports would reach two here and finish without B.
TEST_F(ActTreeTest, ParallelCountsAChildThatReportsTwiceOnce) {
  auto a = std::make_shared<Act>(), b = std::make_shared<Act>();
  auto parallel = std::make_shared<ActParallel>();
  parallel->AddChildAct(std::vector<ActPtr>{a, b});
  Watch(*parallel, "root");
  parallel->Play();
  parallel->OnChildActFinishCallBack(a.get());
  parallel->OnChildActFinishCallBack(a.get());
  EXPECT_EQ(Count("root.done"), 0);
  b->Play();
  b->Finish();
  EXPECT_EQ(Count("root.done"), 1);
}

// Each list reports again on a second run, whether played later or from its own finish report.
TEST_F(ActTreeTest, ListsPlayAgainAfterFinishing) {
  for (bool fromCallback : {false, true}) {
    for (bool serialKind : {true, false}) {
      SCOPED_TRACE(std::string(serialKind ? "serial" : "parallel") + (fromCallback ? ", from callback" : ""));
      journal_.clear();
      std::shared_ptr<ActList> list;
      if (serialKind)
        list = std::make_shared<ActSerial>();
      else
        list = std::make_shared<ActParallel>();
      list->AddChildAct(Leaf("A", 0.2f));
      int reports = 0;
      list->SetFinishCallBack([&, fromCallback](Act* act) {
        ++reports;
        // Only the first report replays; replaying on each one would never end. Both ways make two
        // runs and so two reports.
        if (fromCallback && reports == 1) act->Play();
      });
      list->BeginPlay();
      RunFor(1);
      if (!fromCallback) {
        ASSERT_EQ(reports, 1);
        list->Play();
        RunFor(1);
      }
      EXPECT_EQ(reports, 2);
      EXPECT_EQ(Count("A.play"), 2);
      list->Release();
    }
  }
}

// A ends at 0.2 s and B would end at 1.2 s, so the stop at 0.6 s catches B midway. C is told to
// stop although it never started, while the finished A is not.
TEST_F(ActTreeTest, StoppedSerialStopsTheRestReportsNothingAndRestartsFromTheFirst) {
  auto serial = std::make_shared<ActSerial>();
  serial->AddChildAct(std::vector<ActPtr>{Leaf("A", 0.2f), Leaf("B", 1), Leaf("C", 1)});
  Watch(*serial, "root");
  serial->BeginPlay();
  RunFor(0.6);  // B is running
  ASSERT_EQ(Whats(), (Strings{"A.play", "B.play"}));
  serial->Stop();
  EXPECT_EQ(Whats(), (Strings{"A.play", "B.play", "B.stop", "C.stop"}));
  // Three is one past the last child, so nothing is left to start; the later Play goes back to the
  // first.
  EXPECT_EQ(serial->CurIndex(), 3);
  RunFor(3);
  EXPECT_EQ(Count("root.done"), 0);
  EXPECT_EQ(Count("C.play"), 0);

  journal_.clear();
  serial->Play();
  RunFor(3);
  EXPECT_EQ(Whats(), (Strings{"A.play", "B.play", "C.play", "root.done"}));
}

TEST_F(ActTreeTest, StoppedParallelStopsUnfinishedChildrenOnly) {
  auto parallel = std::make_shared<ActParallel>();
  parallel->AddChildAct(std::vector<ActPtr>{Leaf("A", 0.2f), Leaf("B", 1)});
  Watch(*parallel, "root");
  parallel->BeginPlay();
  RunFor(0.5);
  // A finished at 0.2 s, so only B is still to be stopped at 0.5 s.
  parallel->Stop();
  RunFor(2);
  EXPECT_EQ(Whats(), (Strings{"A.play", "B.play", "B.stop"}));
  EXPECT_FALSE(parallel->IsPlaying());
}

TEST_F(ActTreeTest, ChildrenCannotChangeWhileTheListPlays) {
  struct Case {
    const char* name;
    void (*change)(ActList&, const ActPtr& existing, const ActPtr& extra);
    const char* message;
  };
  const Case cases[] = {
      {"add", [](ActList& l, const ActPtr&, const ActPtr& x) { l.AddChildAct(x); },
       "行为正在播放中，不能新增子节点"},
      {"add list", [](ActList& l, const ActPtr&, const ActPtr& x) { l.AddChildAct(std::vector<ActPtr>{x}); },
       "行为正在播放中，不能新增子节点列表"},
      {"remove", [](ActList& l, const ActPtr& e, const ActPtr&) { l.RemoveChildAct(e); },
       "行为正在播放，不能移除子节点"},
      {"remove list",
       [](ActList& l, const ActPtr& e, const ActPtr&) { l.RemoveChildAct(std::vector<ActPtr>{e}); },
       "行为正在播放中，不能移除子节点列表"},
  };
  for (const Case& c : cases) {
    for (bool serialKind : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (serialKind ? " serial" : " parallel"));
      std::shared_ptr<ActList> list;
      if (serialKind)
        list = std::make_shared<ActSerial>();
      else
        list = std::make_shared<ActParallel>();
      ActPtr existing = Leaf("A", 5), extra = Leaf("X", 1);
      list->AddChildAct(existing);
      list->Play();
      // Serial and parallel lists log the same text, so old lines must go or an earlier case could
      // pass this one.
      eng::Log::ClearRecent();
      c.change(*list, existing, extra);
      EXPECT_TRUE(eng::Log::Contains(c.message));
      EXPECT_EQ(list->Children(), std::vector<ActPtr>{existing});
      list->Release();
    }
  }
}

TEST_F(ActTreeTest, RefusedAndIgnoredChildren) {
  auto serial = std::make_shared<ActSerial>();
  ActPtr a = Leaf("A", 1);
  serial->AddChildAct(a);
  serial->AddChildAct(a);  // already there: ignored
  serial->AddChildAct(ActPtr{});
  EXPECT_TRUE(eng::Log::Contains("行为节点为空"));
  serial->RemoveChildAct(ActPtr{});
  EXPECT_TRUE(eng::Log::Contains("要移除的子节点为null"));
  EXPECT_EQ(serial->Children(), std::vector<ActPtr>{a});

  // A list inside itself, directly or deeper down, would recurse without end.
  auto outer = std::make_shared<ActParallel>();
  outer->AddChildAct(serial);
  // The serial list is already inside outer, so this would close a loop two levels deep; the next
  // line tries the direct one.
  serial->AddChildAct(outer);
  outer->AddChildAct(outer);
  EXPECT_EQ(serial->Children(), std::vector<ActPtr>{a});
  EXPECT_EQ(outer->Children(), std::vector<ActPtr>{serial});
}

TEST_F(ActTreeTest, FinishReportsOncePerRun) {
  Act act;
  Watch(act, "act");
  act.Play();
  act.Finish();
  act.Finish();
  EXPECT_EQ(Count("act.done"), 1);
  act.Play();
  act.Finish();
  EXPECT_EQ(Count("act.done"), 2);
}

// An empty serial reports during Play and is then marked playing: a second Play is ignored
// until Stop, Finish or Release clears the mark.
TEST_F(ActTreeTest, EmptySerialReportsOnPlayAndIgnoresReplaysUntilCleared) {
  struct Case {
    const char* name;
    void (*clear)(ActSerial&);
    int reportsOnReplay;
  };
  const Case cases[] = {
      {"stop", [](ActSerial& s) { s.Stop(); }, 1},
      // Finish reports and leaves the run marked finished, so the replay's own finish is that one.
      {"finish", [](ActSerial& s) { s.Finish(); }, 0},
      {"release", [](ActSerial& s) { s.Release(); }, 0},  // no callback left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    ActSerial serial;
    Watch(serial, "serial");
    serial.Play();
    EXPECT_EQ(Count("serial.done"), 1);
    EXPECT_TRUE(serial.IsPlaying());
    serial.Play();
    EXPECT_EQ(Count("serial.done"), 1);
    serial.AddChildAct(Leaf("A", 1));  // still locked
    EXPECT_TRUE(serial.Children().empty());

    c.clear(serial);
    EXPECT_FALSE(serial.IsPlaying());
    // Read after the clearing step, because Finish adds a report itself: in that case the count is
    // 2 before the replay and stays 2.
    const int before = Count("serial.done");
    serial.Play();
    EXPECT_EQ(Count("serial.done"), before + c.reportsOnReplay);
    EXPECT_TRUE(serial.IsPlaying());
  }
}

// Replayed from its own report, an empty serial does not report again (no endless recursion).
TEST_F(ActTreeTest, EmptySerialReplayedFromItsReportEndsPlaying) {
  ActSerial serial;
  int reports = 0;
  serial.SetFinishCallBack([&](Act* act) {
    ++reports;
    act->Play();
  });
  serial.Play();
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(serial.IsPlaying());
}

// Unlike the empty serial, a parallel list ends only on a child's report, so with no children it
// stays playing.
TEST_F(ActTreeTest, EmptyParallelNeverFinishesAndRefusesASecondPlay) {
  ActParallel parallel;
  Watch(parallel, "parallel");
  parallel.Play();
  EXPECT_TRUE(eng::Log::Contains("该行为没有子行为节点"));
  RunFor(1);
  EXPECT_EQ(Count("parallel.done"), 0);
  eng::Log::ClearRecent();
  parallel.Play();
  EXPECT_TRUE(eng::Log::Contains("行为正在播放中"));
}

// Stop and Release cancel a pending delayed start every time, not only the first.
TEST_F(ActTreeTest, PendingStartsAreCancelledByStopAndRelease) {
  auto act = Leaf("A", 1, 0.5f);
  for (int round = 0; round < 2; ++round) {
    act->BeginPlay();
    EXPECT_TRUE(act->IsStartPending());
    act->Stop();
    EXPECT_FALSE(act->IsStartPending());
  }
  act->BeginPlay();
  act->Release();
  RunFor(2);
  EXPECT_EQ(Count("A.play"), 0);
  EXPECT_FALSE(act->HasFinishCallBack());
  EXPECT_EQ(act->DelayTime(), 0.f);

  // An act freed while its start waits is simply not started.
  auto dropped = Leaf("B", 1, 0.2f);
  dropped->BeginPlay();
  // Drops the only reference during the wait: the pending start must neither keep the act alive
  // nor touch it afterwards.
  dropped.reset();
  RunFor(1);
  EXPECT_EQ(Count("B.play"), 0);
}

// Leaf, inner list and root finish in one nested chain, and the root's report releases them all
// while those calls are still on the stack. The local pointers keep the three objects alive so
// they can be asked afterwards.
TEST_F(ActTreeTest, ReleaseReleasesTheWholeTreeEvenFromItsOwnReport) {
  auto inner = std::make_shared<ActParallel>();
  auto leaf = Leaf("A", 0.1f);
  inner->AddChildAct(leaf);
  auto root = std::make_shared<ActSerial>();
  root->AddChildAct(inner);
  // The report runs inside the leaf's and the inner list's finish calls.
  root->SetFinishCallBack([&root](Act*) { root->Release(); });
  root->BeginPlay();
  RunFor(1);
  EXPECT_TRUE(root->IsReleased());
  EXPECT_TRUE(inner->IsReleased());
  EXPECT_TRUE(leaf->IsReleased());
  EXPECT_TRUE(root->Children().empty());
  EXPECT_TRUE(inner->Children().empty());
  EXPECT_FALSE(leaf->HasFinishCallBack());
}

TEST_F(ActTreeTest, RemovedChildNoLongerDrivesItsFormerList) {
  auto serial = std::make_shared<ActSerial>();
  auto a = Leaf("A", 5), b = Leaf("B", 0.1f);
  serial->AddChildAct(std::vector<ActPtr>{a, b});
  Watch(*serial, "root");
  serial->RemoveChildAct(b);
  EXPECT_TRUE(b->HasFinishCallBack());  // kept, but the list no longer listens
  serial->BeginPlay();
  // Played by hand, B finishes at 0.1 s while A still has most of its 5 s to go; a list that still
  // listened would have moved its index on.
  b->BeginPlay();
  RunFor(1);
  EXPECT_EQ(serial->CurIndex(), 0);
  EXPECT_EQ(Count("root.done"), 0);
  serial->Release();
}

}  // namespace
