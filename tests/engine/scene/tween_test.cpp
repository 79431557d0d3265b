// Tweens: durations, delay, loops, kill, completion once, owner lifetime, ease end values.
#include "engine/scene/Tween.hpp"
#include "support/core_fixture.hpp"

using eng::Ease;
using eng::LoopType;
using eng::Node;
using eng::Vec3;

namespace {

class TweenTest : public coretest::EngineTest {
 protected:
  // Tweens `value_` through a getter and a setter. No start value is passed: the tween reads it
  // through the getter. Both callbacks hold `this`, so the tween must not run once the fixture is
  // gone.
  eng::Tween Value(float to, float seconds) {
    return E().TweenSystem().To(owner_, [this] { return value_; }, [this](float v) { value_ = v; }, to, seconds);
  }
  void SetUp() override {
    EngineTest::SetUp();
    owner_ = E().CreateRoot("Owner");
  }
  Node* owner_ = nullptr;
  float value_ = 0;
};

TEST_F(TweenTest, FinishesInTheFrameItsDurationIsReachedAndCompletesOnce) {
  // `frames` is the duration divided by dt, with at least one frame for a duration of 0. Ten
  // double steps of 0.1 add up to slightly less than 1, so a sum like that needs some tolerance or
  // the tween would end a frame late.
  struct Case {
    double dt;
    float seconds;
    int frames;  // frame in which it ends
  } cases[] = {{1.0 / 30, 1.f, 30}, {1.0 / 30, 0.5f, 15}, {0.1, 1.f, 10}, {0.02, 0.1f, 5}, {0.1, 0.f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " for " << c.seconds << " s");
    value_ = 0;
    int completed = 0;
    eng::Tween t = Value(10, c.seconds).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // For the zero-length tween this runs no frame at all, so the checks below show that it does
    // not finish inside the call that makes it.
    Frames(c.frames - 1, c.dt);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value_, 10.f);
    Frames(1, c.dt);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(value_, 10.f);
    Frames(3, c.dt);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesTheStartValueWhenItEnds) {
  value_ = 0;
  eng::Tween t = Value(1, 0.2f).SetEase(Ease::Linear).SetDelay(0.3f);
  Frames(2, 0.1);
  EXPECT_FLOAT_EQ(value_, 0);
  value_ = 0.5f;  // changed during the delay: the tween starts from here
  Frames(2, 0.1);  // 0.1 s into the tween
  // Halfway from 0.5 to 1. A start value taken when the tween was made would give 0.5 here.
  EXPECT_NEAR(value_, 0.75f, 1e-5);
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(value_, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartAndPingPong) {
  struct Case {
    const char* name;
    LoopType type;
    // Counts single runs, not round trips: pingpong x2 goes up and back and ends at 0 after 8
    // frames, x3 ends at 1 after 12. The last sample of each case is one frame past the end and
    // shows that the value stays put.
    int loops;
    std::vector<float> samples;  // after each 0.25 s frame of a 1 s linear tween 0 -> 1
  } cases[] = {
      // At 1 s the second run has just begun: back at the start.
      {"restart x2", LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f}},
      {"pingpong x2", LoopType::PingPong, 2, {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.f}},
      {"pingpong x3", LoopType::PingPong, 3,
       {0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    value_ = 0;
    int completed = 0;
    eng::Tween t = Value(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    for (size_t i = 0; i < c.samples.size(); ++i) {
      E().Frame(0.25);
      EXPECT_NEAR(value_, c.samples[i], 1e-5) << "frame " << i;
    }
    // Completion belongs to the whole set of loops, not to each run.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopKeepsGoing) {
  eng::Tween t = Value(1, 0.2f).SetLoops(-1, LoopType::PingPong);
  // 10 s in all, or 50 runs of 0.2 s.
  Frames(100, 0.1);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  // Five frames of 0.1 s bring the 1 s tween to 0.5. A plain kill leaves the value there and skips
  // OnComplete; a completing kill jumps to 1 and calls it once.
  struct Case {
    bool complete;
    float value;
    int completed;
  } cases[] = {{false, 0.5f, 0}, {true, 1.f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.complete);
    value_ = 0;
    int completed = 0;
    eng::Tween t = Value(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(5, 0.1);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(value_, c.value, 1e-5);
    EXPECT_EQ(completed, c.completed);
    // In the first case this asks for completion after a plain kill, which must neither move the
    // value nor call OnComplete late.
    t.Kill(true);  // a second kill does nothing
    Frames(10, 0.1);
    EXPECT_NEAR(value_, c.value, 1e-5);
    EXPECT_EQ(completed, c.completed);
  }
}

TEST_F(TweenTest, DiesWithItsOwnerWithoutCompleting) {
  Node* n = E().CreateRoot("Mover");
  int completed = 0;
  eng::Tween t = eng::TweenMove(n, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(5, 0.1);
  EXPECT_NEAR(n->Position().x, 5, 1e-4);
  n->Destroy();
  // Long enough for the remaining 0.5 s to run out, so a tween that had survived its node would
  // have completed by now.
  Frames(10, 0.1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(E().TweenSystem().ActiveCount(), 0u);
}

TEST_F(TweenTest, NodeTweensReachTheirTarget) {
  Node* parent = E().CreateRoot("P");
  // The offset and scale make world and local positions differ: world (4, 6) is local ((4 - 2) /
  // 2, 6 / 2) = (1, 3) here. Mixing up the two spaces would therefore miss the target.
  parent->SetLocalPosition({2, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  Node* n = parent->CreateChild("N");
  eng::TweenMove(n, {4, 6, 0}, 0.5f);
  Frames(6, 0.1);
  EXPECT_NEAR(n->Position().x, 4, 1e-4);
  EXPECT_NEAR(n->Position().y, 6, 1e-4);
  eng::TweenLocalMove(n, {1, 1, 0}, 0.3f);
  // Runs alongside the local move on the same node; neither may replace the other.
  eng::TweenScale(n, {3, 3, 1}, 0.3f);
  Frames(4, 0.1);
  EXPECT_EQ(n->LocalPosition(), Vec3(1, 1, 0));
  EXPECT_EQ(n->LocalScale(), Vec3(3, 3, 1));
}

TEST(EaseTest, EveryEaseMapsZeroToZeroAndOneToOne) {
  // Walks the enum by number, so it relies on Linear being first, OutBounce last and no gaps
  // between. An ease added after OutBounce would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(eng::ApplyEase(static_cast<Ease>(e), 0.f), 0.f);
    EXPECT_EQ(eng::ApplyEase(static_cast<Ease>(e), 1.f), 1.f);
    EXPECT_EQ(eng::ApplyEase(static_cast<Ease>(e), 1.5f), 1.f) << "progress is clamped";
  }
  // 0.5 squared is 0.25, and the Out form mirrors it: 1 - 0.25 = 0.75.
  EXPECT_NEAR(eng::ApplyEase(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(eng::ApplyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_LT(eng::ApplyEase(Ease::InBack, 0.2f), 0.f) << "back eases overshoot";
}

}  // namespace
