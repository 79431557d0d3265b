/*
 * Plays scale, position and colour tweens on one UI element, steps time with RunFor and reads the
 * outcome off the element itself. A table puts the three kinds through the same checks; separate
 * tests cover easing, looping, replay, a lost element and a serial. Watch names an act before it
 * plays, and its end then appears in the journal as that name plus ".done", which Count and TimeOf
 * look up.
 */
#include <functional>
#include <memory>

#include "acts/ActSerial.hpp"
#include "acts/UIActTween.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "support/acts_fixture.hpp"

namespace {

using actstest::ActTest;

class UIActTest : public ActTest {
 protected:
  void SetUp() override {
    ActTest::SetUp();
    element_ = engine_.CreateRoot("Canvas")->CreateChild("Panel");
    rect_ = element_->AddComponent<eng::RectTransform>();
    image_ = element_->AddComponent<eng::UiImage>();
  }
  eng::Node* element_ = nullptr;
  eng::RectTransform* rect_ = nullptr;
  eng::UiImage* image_ = nullptr;
};

// One kind of act. Progress is measured on the element, not asked of the act, so an act that
// reports its end without moving anything still fails.
struct Leaf {
  const char* name;
  std::function<std::shared_ptr<UIAct>(eng::Node*, float duration)> make;
  // Distance of the element from the leaf's start (0) towards its end (1), read off the element.
  std::function<float(eng::Node*)> progress;
};

// Each reading runs from 0 to 1: position divides x by its end value of 100, so x = 50 gives 0.5,
// and colour uses alpha, which itself goes from 0 to 1.
const Leaf kLeaves[] = {
    {"scale", [](eng::Node* n, float d) { return std::make_shared<UIActScale>(n, 0.f, 1.f, d); },
     [](eng::Node* n) { return n->LocalScale().x; }},
    {"position",
     [](eng::Node* n, float d) {
       return std::make_shared<UIActPosition>(n, eng::Vec3{0, 0, 0}, eng::Vec3{100, -50, 2}, d);
     },
     [](eng::Node* n) { return n->GetComponent<eng::RectTransform>()->anchoredPosition.x / 100; }},
    {"colour",
     [](eng::Node* n, float d) {
       return std::make_shared<UIActColor>(n, eng::Color{1, 0, 0, 0}, eng::Color{0, 0, 1, 1}, d);
     },
     [](eng::Node* n) { return n->GetComponent<eng::UiImage>()->color.a; }},
};

TEST_F(UIActTest, EachLeafReachesItsEndAndReportsOnceAtTheEndOfItsDuration) {
  for (const Leaf& leaf : kLeaves) {
    SCOPED_TRACE(leaf.name);
    // The leaves share one journal and one watch name, so an entry left by the leaf before would
    // count for this one.
    journal_.clear();
    auto act = leaf.make(element_, 0.3f);
    Watch(*act, "act");
    act->Play();
    const double started = eng::Time::Now();
    RunFor(0.15);
    EXPECT_NEAR(leaf.progress(element_), 0.5f, 0.01f);  // linear unless told otherwise
    RunFor(0.5);
    EXPECT_EQ(Count("act.done"), 1);
    // An act ends on a frame, so its report may come up to one frame away from 0.3 s.
    EXPECT_NEAR(TimeOf("act.done") - started, 0.3, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(leaf.progress(element_), 1.f);
    act->Release();
  }
  EXPECT_EQ(element_->LocalScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(rect_->anchoredPosition, (eng::Vec2{100, -50}));
  EXPECT_EQ(element_->LocalPosition().z, 2.f);
  EXPECT_EQ(image_->color, (eng::Color{0, 0, 1, 1}));
}

TEST_F(UIActTest, StoppedLeafHoldsItsValueAndNeverReports) {
  for (const Leaf& leaf : kLeaves) {
    SCOPED_TRACE(leaf.name);
    journal_.clear();
    auto act = leaf.make(element_, 0.4f);
    Watch(*act, "act");
    act->Play();
    RunFor(0.2);
    act->Stop();
    const float held = leaf.progress(element_);
    RunFor(1);
    EXPECT_EQ(Count("act.done"), 0);
    EXPECT_FLOAT_EQ(leaf.progress(element_), held);
    // Half of the 0.4 s has run, so the value lies near 0.5; without these bounds an act stuck at
    // its start would pass.
    EXPECT_GT(held, 0.3f);
    EXPECT_LT(held, 0.7f);
  }
}

TEST_F(UIActTest, EaseAndLoopStyleShapeTheTween) {
  UIActScale eased(element_, 0, 1, 0.4f);
  eased.SetEaseType(eng::Ease::InQuad);
  eased.Play();
  RunFor(0.2);
  // Half the time gives t = 0.5, and InQuad squares it: 0.25.
  EXPECT_NEAR(element_->LocalScale().x, 0.25f, 0.01f);
  eased.Release();

  // Ping-pong runs for ever: past its duration it is on the way back and has not finished.
  UIActScale pingPong(element_, 0, 1, 0.4f);
  Watch(pingPong, "pingpong");
  pingPong.SetLoopStyle(eng::LoopType::PingPong);
  pingPong.Play();
  // 0.6 s is one and a half passes of 0.4 s: up to 1, then half way back to 0.5.
  RunFor(0.6);
  EXPECT_NEAR(element_->LocalScale().x, 0.5f, 0.01f);
  RunFor(2);
  EXPECT_EQ(Count("pingpong.done"), 0);
  pingPong.Release();
  const float left = element_->LocalScale().x;
  RunFor(0.2);
  EXPECT_EQ(element_->LocalScale().x, left);  // released: its tween is gone
}

// A replay kills the tween of the run before: left running, it would fight the new one for the
// element, finish the act at its own end, and, looping, move the element for ever out of reach
// of Stop and Release.
TEST_F(UIActTest, PlayingAgainReplacesTheEarlierTween) {
  UIActScale act(element_, 0, 1, 0.3f);
  Watch(act, "act");
  act.Play();
  RunFor(0.2);
  const double restarted = eng::Time::Now();
  act.Play();
  RunFor(0.2);  // the first tween would have ended here
  EXPECT_EQ(Count("act.done"), 0);
  // The new run began again from 0 and is 0.2 s into its 0.3 s.
  EXPECT_NEAR(element_->LocalScale().x, 2.f / 3, 0.01f);
  RunFor(0.5);
  EXPECT_EQ(Count("act.done"), 1);
  EXPECT_NEAR(TimeOf("act.done") - restarted, 0.3, kFrame + 1e-6);

  UIActScale looping(element_, 0, 1, 0.4f);
  looping.SetLoopStyle(eng::LoopType::Restart);
  looping.Play();
  RunFor(0.1);
  looping.Play();
  RunFor(0.1);
  looping.Stop();
  const float held = element_->LocalScale().x;
  RunFor(1);
  EXPECT_EQ(element_->LocalScale().x, held);
}

TEST_F(UIActTest, MissingElementIsReportedAndNothingRuns) {
  eng::Node* bare = engine_.CreateRoot("Bare");
  UIActColor noGraphic(bare, {}, {}, 0.1f);
  noGraphic.Play();
  EXPECT_TRUE(eng::Log::Contains("UIActColor: the UI element is gone or has no graphic"));
  UIActPosition noRect(bare, {}, {}, 0.1f);
  noRect.Play();
  EXPECT_TRUE(eng::Log::Contains("UIActPosition: the UI element is gone or has no rectangle"));

  UIActScale scale(element_, 0, 1, 0.3f);
  Watch(scale, "scale");
  scale.Play();
  // The element goes while its tween is running: the act must not report an end. The fixture's
  // pointers to it must not be used after this.
  engine_.DestroyImmediate(element_);
  RunFor(1);
  EXPECT_EQ(Count("scale.done"), 0);
  scale.Play();
  EXPECT_TRUE(eng::Log::Contains("UIActScale: the UI element is gone"));
}

TEST_F(UIActTest, SerialOfTweensRunsThemInTurn) {
  auto grow = std::make_shared<UIActScale>(element_, 0.f, 1.f, 0.2f);
  auto slide = std::make_shared<UIActPosition>(element_, eng::Vec3{}, eng::Vec3{40, 0, 0}, 0.2f);
  auto serial = std::make_shared<ActSerial>();
  serial->AddChildAct(std::vector<ActPtr>{grow, slide});
  Watch(*serial, "root");
  serial->BeginPlay();
  // The scale takes the first 0.2 s, so at 0.3 s it is complete and the slide is about half way,
  // near x = 20.
  RunFor(0.3);
  EXPECT_FLOAT_EQ(element_->LocalScale().x, 1.f);
  EXPECT_LT(rect_->anchoredPosition.x, 40.f);
  RunFor(0.5);
  EXPECT_EQ(rect_->anchoredPosition.x, 40.f);
  EXPECT_EQ(Count("root.done"), 1);
  serial->Release();
}

}  // namespace
