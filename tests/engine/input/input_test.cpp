/*
 * Feeds made-up key, mouse, pad and touch events into an InputSystem, steps the engine by hand and
 * compares what the input queries report. A test injects events first, then runs a frame, then
 * reads the result, since the phases and the down and up flags describe the latest frame. The
 * pointer tests go one stage further: layers pick a target for a new press, and the targets write
 * what they hear into one log shared through the fixture. The order of lines in that log is what
 * those tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 30;

// The engine is declared before the system pointer because members are initialised in that order
// and the pointer comes from the engine. GoogleTest builds a new fixture for each test, so no
// pressed key or finger carries over.
struct InputFixture : ::testing::Test {
  Engine engine;
  InputSystem* in = engine.AddSystem<InputSystem>(false);
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
};

// Records what it hears as "name:event" lines.
class FakeTarget : public PointerTarget {
 public:
  // In the same coordinates as the injected positions, which the tests compare without any
  // conversion.
  Rect rect;
  // Must be set before the first event arrives, because Note writes through it without a check;
  // PointerFixture::Add does this.
  std::vector<std::string>* log = nullptr;
  bool HitTest(Vec2 p) const override { return rect.Contains(p); }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerDrag(const PointerEvent& e) override {
    // The cast drops fractions so that the text is predictable: a move from (10, 10) to (20, 15)
    // logs "drag 10,5".
    Note("drag " + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)));
  }

 private:
  void Note(const std::string& what) { log->push_back(node()->Name() + ":" + what); }
};

// Targets in drawing order, the last drawn on top.
class FakeLayer : public PointerLayer {
 public:
  std::vector<FakeTarget*> targets;
  PointerTarget* Pick(Vec2 p) override {
    // Walks from the back, so the target added last wins where rectangles overlap. One that does
    // not accept the pointer is skipped and the search goes on beneath it.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
      if ((*it)->AcceptsPointer() && (*it)->HitTest(p)) return *it;
    // Null means nothing here was hit, which leaves the press to a later layer.
    return nullptr;
  }
};

// The steps run on one engine, so each starts from the key state the previous one left; reordering
// the rows changes what they expect. In the fifth row, down and up arrive together: the key ends
// up not held, yet both edge flags are true for that frame.
TEST_F(InputFixture, KeyHeldDownAndUpOverFrames) {
  struct Step {
    std::vector<bool> events;  // injected this frame, in order (true = down)
    bool held, down, up;
  };
  const std::vector<Step> steps = {
      {{true}, true, true, false},           // pressed
      {{}, true, false, false},              // still held
      {{false}, false, false, true},         // released
      {{}, false, false, false},             // idle
      {{true, false}, false, true, true},    // pressed and released within one frame
      {{true, true}, true, true, false},     // a repeated down is no second press
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (bool down : steps[i].events) in->InjectKey(Key::Space, down);
    Frame();
    EXPECT_EQ(Input::GetKey(Key::Space), steps[i].held) << "step " << i;
    EXPECT_EQ(Input::GetKeyDown(Key::Space), steps[i].down) << "step " << i;
    EXPECT_EQ(Input::GetKeyUp(Key::Space), steps[i].up) << "step " << i;
    // Left is never injected, so this catches an event for Space leaking into another key.
    EXPECT_FALSE(Input::GetKey(Key::Left)) << "step " << i;
  }
}

// Lookup ignores case, as "right" and "d" show, and two names, "Return" and "Enter", lead to the
// same key.
TEST(KeyNames, HarnessNamesResolve) {
  const std::vector<std::pair<std::string, Key>> cases = {
      {"Left", Key::Left},     {"right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},
      {"Space", Key::Space},   {"A", Key::A},         {"d", Key::D},         {"W", Key::W},
      {"P", Key::P},           {"R", Key::R},         {"Escape", Key::Escape}, {"F11", Key::F11},
      {"Return", Key::Return}, {"Enter", Key::Return}, {"0", Key::Num0},     {"9", Key::Num9}};
  for (const auto& [name, key] : cases) {
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
  // An unknown name gives an empty optional instead of some default key.
  EXPECT_EQ(KeyFromName("Jump"), std::nullopt);
  EXPECT_EQ(KeyName(Key::F11), "F11");
}

// The left button appears as a touch with the fixed id kMouseTouchId. The right one is pressed at
// the same time and must not add a second touch, so the count stays 1.
TEST_F(InputFixture, MouseIsOneFingerAndRightButtonIsSeparate) {
  in->InjectMouseButton(kMouseLeft, true, 10, 20);
  in->InjectMouseButton(kMouseRight, true, 10, 20);
  Frame();
  ASSERT_EQ(in->TouchCount(), 1u);
  EXPECT_EQ(in->GetTouch(0).id, kMouseTouchId);
  EXPECT_EQ(in->GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(kMouseRight));
  in->InjectMouseMove(15, 20);
  Frame();
  EXPECT_EQ(in->GetTouch(0).phase, TouchPhase::Moved);
  // Movement since the previous frame: from (10, 20) to (15, 20).
  EXPECT_EQ(in->GetTouch(0).delta, Vec2(5, 0));
  EXPECT_TRUE(Input::GetMouseButton(kMouseRight));
  EXPECT_FALSE(Input::GetMouseButtonDown(kMouseRight));
  in->InjectMouseButton(kMouseLeft, false, 15, 20);
  in->InjectMouseButton(kMouseRight, false, 15, 20);
  Frame();
  // A lifted finger is still listed for the frame that reports Ended, and is gone in the next.
  EXPECT_EQ(in->GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(kMouseRight));
  in->InjectMouseMove(30, 30);  // moving with no button pressed is no finger
  Frame();
  EXPECT_EQ(in->TouchCount(), 0u);
}

// Stick and direction pad both feed one walk direction of -1, 0 or 1. The last step leaves the
// stick at 0.2, inside the dead zone, so the 1 comes from the pad button.
TEST_F(InputFixture, PadButtonsAndWalkDirection) {
  in->InjectPadButton(PadButton::A, true);
  in->InjectPadStick({-0.8f, 0});
  Frame();
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_EQ(Input::PadWalkDirection(), -1);
  in->InjectPadStick({0.2f, 0});  // inside the dead zone
  Frame();
  // Nothing was injected for A this frame: it stays held until a release arrives, while its down
  // flag lasts one frame.
  EXPECT_TRUE(Input::GetPadButton(PadButton::A));
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_EQ(Input::PadWalkDirection(), 0);
  EXPECT_EQ(in->PadStick(), Vec2());
  in->InjectPadButton(PadButton::DPadRight, true);
  Frame();
  EXPECT_EQ(Input::PadWalkDirection(), 1);
}

TEST_F(InputFixture, TwoFingersAreTrackedSeparately) {
  in->InjectTouch(1, TouchPhase::Began, 10, 10);
  in->InjectTouch(2, TouchPhase::Began, 100, 10);
  Frame();
  ASSERT_EQ(in->TouchCount(), 2u);
  in->InjectTouch(2, TouchPhase::Moved, 110, 30);
  Frame();
  // Finger 1 had no event this frame, so it turns from Began to Stationary without being told.
  EXPECT_EQ(in->FindTouch(1)->phase, TouchPhase::Stationary);
  EXPECT_EQ(in->FindTouch(2)->phase, TouchPhase::Moved);
  EXPECT_EQ(in->FindTouch(2)->delta, Vec2(10, 20));
  // The start position stays where the finger first landed, while the delta covers the latest
  // frame's move.
  EXPECT_EQ(in->FindTouch(2)->startPosition, Vec2(100, 10));
  in->InjectTouch(1, TouchPhase::Ended, 10, 10);
  Frame();
  EXPECT_EQ(in->FindTouch(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(in->FindTouch(2)->phase, TouchPhase::Stationary);
  Frame();
  EXPECT_EQ(in->FindTouch(1), nullptr);
  EXPECT_NE(in->FindTouch(2), nullptr);
}

// The two phases are spread over two frames, Began then Ended, so code that looks once a frame
// misses neither. The finger disappears in the third.
TEST_F(InputFixture, PressAndLiftWithinOneFrameIsSeenBothWays) {
  in->InjectTouch(5, TouchPhase::Began, 10, 10);
  in->InjectTouch(5, TouchPhase::Ended, 10, 10);
  Frame();
  ASSERT_NE(in->FindTouch(5), nullptr);
  EXPECT_EQ(in->FindTouch(5)->phase, TouchPhase::Began);
  Frame();
  ASSERT_NE(in->FindTouch(5), nullptr);
  EXPECT_EQ(in->FindTouch(5)->phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(in->TouchCount(), 0u);
}

struct PointerFixture : InputFixture {
  std::vector<std::string> log;
  FakeLayer ui, world;
  // The order of the calls is the drawing order within a layer, so a later target covers an
  // earlier one.
  FakeTarget* Add(FakeLayer& layer, const char* name, Rect r) {
    auto* t = engine.CreateRoot(name)->AddComponent<FakeTarget>();
    t->rect = r;
    t->log = &log;
    layer.targets.push_back(t);
    return t;
  }
  // The UI has the lower number and is asked first. It is added second, so the order of adding
  // cannot be what decides.
  void SetUp() override {
    in->Pointers().AddLayer(&world, 1);
    in->Pointers().AddLayer(&ui, 0);
  }
};

TEST_F(PointerFixture, TopmostAcceptingTargetGetsThePress) {
  Add(world, "World", {0, 0, 100, 100});
  Add(ui, "Back", {0, 0, 50, 50});
  FakeTarget* front = Add(ui, "Front", {0, 0, 20, 20});
  struct Case {
    Vec2 at;
    bool frontEnabled;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{10, 10}, true, "Front:down"},   // both UI elements there: the one on top
      {{10, 10}, false, "Back:down"},   // a disabled element is passed over
      {{30, 30}, true, "Back:down"},    // the UI layer before the world
      {{80, 80}, true, "World:down"},   // nothing in the UI there
  };
  for (const auto& c : cases) {
    log.clear();
    // Set in every round, since an earlier case may have left the target disabled.
    front->SetEnabled(c.frontEnabled);
    in->InjectTouch(1, TouchPhase::Began, c.at.x, c.at.y);
    Frame();
    in->InjectTouch(1, TouchPhase::Ended, c.at.x, c.at.y);
    Frame();
    // Exactly two lines, so no other target under the finger heard the press as well.
    ASSERT_EQ(log.size(), 2u) << c.expected;
    EXPECT_EQ(log[0], c.expected);
    // Takes the name before the colon: "Front:down" must be followed by "Front:up".
    EXPECT_EQ(log[1], c.expected.substr(0, c.expected.find(':')) + ":up");
  }
  in->InjectTouch(2, TouchPhase::Began, 200, 200);  // on nothing
  Frame();
  EXPECT_FALSE(in->FindTouch(2)->takenByPointerTarget);
}

TEST_F(PointerFixture, DragExitAndUpFollowThePressedTarget) {
  Add(ui, "Button", {0, 0, 50, 50});
  in->InjectTouch(1, TouchPhase::Began, 10, 10);
  Frame();
  in->InjectTouch(1, TouchPhase::Moved, 20, 15);
  Frame();
  in->InjectTouch(1, TouchPhase::Moved, 70, 15);  // leaves the element
  Frame();
  in->InjectTouch(1, TouchPhase::Moved, 80, 15);  // still outside: drags, no second exit
  Frame();
  in->InjectTouch(1, TouchPhase::Ended, 80, 15);
  Frame();
  // The move from x 20 to 70 logs its drag of 50 before the exit. The up arrives although the
  // finger is at x 80, outside the 50 wide button, because the pressed target keeps the finger.
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:drag 10,5", "Button:drag 50,0", "Button:exit",
                                            "Button:drag 10,0", "Button:up"}));
}

TEST_F(PointerFixture, TargetDisabledWhileHeldHearsNothingMore) {
  FakeTarget* b = Add(ui, "Button", {0, 0, 50, 50});
  in->InjectTouch(1, TouchPhase::Began, 10, 10);
  Frame();
  b->SetEnabled(false);
  in->InjectTouch(1, TouchPhase::Moved, 20, 10);
  in->InjectTouch(1, TouchPhase::Ended, 20, 10);
  // Two frames, so that the move and the lift both get their turn even if they are handled in
  // separate frames.
  Frame(2);
  EXPECT_EQ(log, std::vector<std::string>{"Button:down"});
}

// Each finger keeps its own pressed target: lifting finger 2 ends Jump and leaves Right held until
// finger 1 lifts.
TEST_F(PointerFixture, HoldOneControlAndTapAnother) {
  Add(ui, "Right", {0, 0, 50, 50});
  Add(ui, "Jump", {100, 0, 50, 50});
  in->InjectTouch(1, TouchPhase::Began, 10, 10);
  Frame();
  in->InjectTouch(2, TouchPhase::Began, 110, 10);
  Frame();
  in->InjectTouch(2, TouchPhase::Ended, 110, 10);
  Frame();
  in->InjectTouch(1, TouchPhase::Ended, 10, 10);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"Right:down", "Jump:down", "Jump:up", "Right:up"}));
}

}  // namespace
