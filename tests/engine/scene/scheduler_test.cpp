// Delayed calls, timer handles and routines: due order, cancelling, the frame they resume in,
// and how they end with their owner.
#include <functional>

#include "support/core_fixture.hpp"

using coretest::Journal;
using coretest::Recorder;
using eng::Node;
using eng::Time;

namespace {

// Runs `first` in its first Update: timers started there are started the normal way, mid-frame.
class Runner : public eng::Component {
 public:
  // Holds one-shot work: a test sets it between frames and the next Update runs it.
  std::function<void(Runner&)> first;
  void Update() override {
    // The function is moved out before it is called, so `first` is already empty while the body
    // runs. Later Updates do nothing, and the body may set a new `first` without it being wiped
    // afterwards.
    if (first) std::exchange(first, nullptr)(*this);
  }
};

// Writes the frame number through a plain pointer, so the vector must live until the wait has
// ended or the routine has been stopped.
eng::Routine MarkAfterSeconds(float seconds, std::vector<long long>* frames) {
  co_await eng::WaitSeconds(seconds);
  frames->push_back(Time::Frame());
}

// Never ends by itself: it adds one entry when started and one for each resume, so the length of
// `out` counts the resumes plus one.
eng::Routine MarkEachStep(std::vector<std::string>* out) {
  for (int i = 0;; ++i) {
    out->push_back("step" + std::to_string(i));
    co_await eng::NextFrame();
  }
}

eng::Routine EndOfFrame() {
  Journal().push_back("routine.before");
  co_await eng::WaitEndOfFrame();
  Journal().push_back("routine.endOfFrame");
}

class SchedulerTest : public coretest::EngineTest {
 protected:
  // A started node carrying a Runner, so that Update runs from the next frame on.
  Runner* MakeRunner(const char* name = "N") {
    Node* n = E().CreateRoot(name);
    auto* r = n->AddComponent<Runner>();
    // A frame of zero length starts the component without using up any delay. `first` is still
    // empty here, so nothing is consumed.
    E().Frame(0);
    return r;
  }
};

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderEvenWhenDueTogether) {
  Runner* r = MakeRunner();
  std::vector<std::string> order;
  r->first = [&](Runner& self) {
    // Queued out of due order on purpose: running them in the order of the Invoke calls would give
    // late, early, mid.
    self.Invoke("late", 0.15f, [&] { order.push_back("late"); });
    self.Invoke("early", 0.05f, [&] { order.push_back("early"); });
    self.Invoke("mid", 0.1f, [&] { order.push_back("mid"); });
  };
  E().Frame(0.01);
  EXPECT_TRUE(order.empty());
  E().Frame(0.25);  // all three fall due in one frame
  EXPECT_EQ(order, (std::vector<std::string>{"early", "mid", "late"}));
  E().Frame(0.25);
  EXPECT_EQ(order.size(), 3u) << "each call runs once";
}

TEST_F(SchedulerTest, CancelInvokeByNameAndAll) {
  Runner* r = MakeRunner();
  int a = 0, b = 0;
  r->Invoke("a", 0.1f, [&] { ++a; });
  r->Invoke("b", 0.1f, [&] { ++b; });
  r->CancelInvoke("a");
  EXPECT_FALSE(r->IsInvoking("a"));
  EXPECT_TRUE(r->IsInvoking("b"));
  Frames(5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(r->IsInvoking("b"));

  r->Invoke("a", 0.1f, [&] { ++a; });
  r->Invoke("b", 0.1f, [&] { ++b; });
  r->CancelInvoke();
  Frames(5);
  // The one run is b's from the first half, so neither call of the second pair ran.
  EXPECT_EQ(a + b, 1);
}

TEST_F(SchedulerTest, CallCancelledByAnEarlierCallInTheSameFrameDoesNotRun) {
  Runner* r = MakeRunner();
  int second = 0;
  // Both calls are due within the single 0.25 s frame below, and "first" runs earlier because 0.1
  // is before 0.15. The cancel therefore hits a call that is already due but has not run yet, so
  // due calls cannot simply be collected and run unchecked.
  r->Invoke("first", 0.1f, [r] { r->CancelInvoke("second"); });
  r->Invoke("second", 0.15f, [&] { ++second; });
  E().Frame(0.25);
  // Further frames show that the call is gone and not merely put off.
  Frames(3);
  EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, TimerHandlePendingAndCancel) {
  Runner* r = MakeRunner();
  int fired = 0, cancelled = 0;
  eng::TimerHandle kept = E().Timers().After(r, 0.1f, [&] { ++fired; });
  eng::TimerHandle dropped = E().Timers().After(r, 0.1f, [&] { ++cancelled; });
  EXPECT_TRUE(kept.Pending());
  dropped.Cancel();
  EXPECT_FALSE(dropped.Pending());
  Frames(5);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(kept.Pending());
  // A default-made handle belongs to no timer and has to answer false.
  EXPECT_FALSE(eng::TimerHandle().Pending());
}

TEST_F(SchedulerTest, TimerWithoutOwnerStillRuns) {
  int fired = 0;
  eng::TimerHandle h = E().Timers().After(nullptr, 0.1f, [&] { ++fired; });
  EXPECT_TRUE(h.Pending());
  Frames(5);
  EXPECT_EQ(fired, 1);
}

struct WaitCase {
  double dt;
  float seconds;
  long long framesLater;  // resumes this many frames after the one it started in
};

TEST_F(SchedulerTest, WaitSecondsResumesInTheFirstFrameAtOrPastItsTime) {
  // The count is the wait divided by dt, rounded up: 0.11 s at 1/30 s is 3.3 frames, so 4. Exact
  // multiples must not slip a frame: 0.1f is slightly more than 0.1 as a double, so an exact
  // comparison with three double steps of 1/30 would give 4 instead of 3. A wait of 0 still costs
  // one frame.
  const WaitCase cases[] = {
      {1.0 / 30, 0.1f, 3}, {1.0 / 30, 0.5f, 15}, {1.0 / 30, 0.11f, 4}, {0.02, 0.05f, 3},
      {0.1, 0.3f, 3},      {1.0 / 30, 0.f, 1},   {0.25, 0.01f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " wait " << c.seconds);
    Runner* r = MakeRunner();
    std::vector<long long> resumed;
    long long startFrame = 0;
    r->first = [&](Runner& self) {
      startFrame = Time::Frame();
      self.StartRoutine(MarkAfterSeconds(c.seconds, &resumed));
    };
    // The first of these frames starts the routine, so two remain after the expected resume. For 3
    // frames later that is 6 in all: start in the first, resume in the fourth, and two in which a
    // second resume or a slightly late one would show.
    Frames(static_cast<int>(c.framesLater) + 3, c.dt);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0] - startFrame, c.framesLater);
    // Destroying takes effect at a frame's end, so the empty frame clears this node away before
    // the next case makes its own.
    r->node()->Destroy();
    E().Frame(0);
  }
}

TEST_F(SchedulerTest, NextFrameResumesOncePerFrame) {
  Runner* r = MakeRunner();
  std::vector<std::string> steps;
  r->StartRoutine(MarkEachStep(&steps));
  EXPECT_EQ(steps, std::vector<std::string>{"step0"}) << "runs at once up to its first wait";
  Frames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"step0", "step1", "step2", "step3"}));
}

TEST_F(SchedulerTest, WaitEndOfFrameResumesAfterLateUpdate) {
  Node* n = E().CreateRoot("N");
  // The Recorder is added before the Runner because the expected journal has its Update entry
  // ahead of the routine's first line.
  n->AddComponent<Recorder>();
  auto* r = n->AddComponent<Runner>();
  E().Frame(0);
  // Drops whatever was recorded during the starting frame, so that only the next frame is
  // compared.
  Journal().clear();
  r->first = [](Runner& self) { self.StartRoutine(EndOfFrame()); };
  E().Frame(0.01);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"N.Update", "routine.before", "N.LateUpdate", "routine.endOfFrame"}));
}

TEST_F(SchedulerTest, StopRoutineAndIsRunning) {
  Runner* r = MakeRunner();
  std::vector<std::string> steps;
  eng::RoutineHandle h = r->StartRoutine(MarkEachStep(&steps));
  EXPECT_TRUE(E().Timers().IsRunning(h));
  Frames(1);
  r->StopRoutine(h);
  EXPECT_FALSE(E().Timers().IsRunning(h));
  Frames(3);
  // One entry comes from the start and one from the single frame before the stop; the three frames
  // after it add none.
  EXPECT_EQ(steps.size(), 2u);
}

// Routines stop when their node is deactivated (at once) or destroyed (at the frame's end);
// delayed calls only when it is destroyed.
TEST_F(SchedulerTest, TimersEndWithTheirOwner) {
  // Deactivating stops the routine at once, after step0 only, while the delayed call still runs.
  // Destroying lets the routine resume once more in the frame that ends the node, giving 2 steps,
  // and drops the call, which was not yet due.
  struct Case {
    const char* name;
    bool destroy;  // else deactivate the parent
    int expectSteps;
    int expectCalls;
  } cases[] = {{"deactivated parent", false, 1, 1}, {"destroyed parent", true, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* parent = E().CreateRoot("P");
    auto* r = parent->CreateChild("C")->AddComponent<Runner>();
    E().Frame(0);
    std::vector<std::string> steps;
    int calls = 0;
    r->StartRoutine(MarkEachStep(&steps));
    r->Invoke("later", 0.2f, [&] { ++calls; });
    // Acts on the parent, not on the node that owns the routine and the call, so the effect has to
    // reach down to the child.
    if (c.destroy)
      parent->Destroy();
    else
      parent->SetActive(false);
    Frames(10);
    EXPECT_EQ(static_cast<int>(steps.size()), c.expectSteps);
    EXPECT_EQ(calls, c.expectCalls);
    if (!c.destroy) {
      parent->SetActive(true);
      Frames(2);
      EXPECT_EQ(static_cast<int>(steps.size()), c.expectSteps) << "a stopped routine stays stopped";
      parent->Destroy();
      E().Frame(0);
    }
    // The owner is gone in both cases by now. An entry left behind would still point at `steps` or
    // `calls`, which end with this pass of the loop.
    EXPECT_EQ(E().Timers().RoutineCount(), 0u);
    EXPECT_EQ(E().Timers().InvokeCount(), 0u);
  }
}

}  // namespace
