/*
 * Drives touches, keys and script commands through an engine holding one InputSystem and checks
 * which gesture states come out. A test places nodes, attaches gestures whose state changes go
 * into one shared log, injects touches, runs frames and compares the log with an exact list or its
 * first and last entries. Injected input takes effect only when frames run, so the order is always
 * inject, run, then check. Script commands reach the same engine because the fixture is also their
 * frame runner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputCommands.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/scene/Engine.hpp"

using namespace eng;

namespace {

// Every hold time follows from this step: 12 frames make 0.4 s, 16 make 0.53 s and 18 make 0.6 s.
constexpr double kFrame = 1.0 / 30;

class AlwaysOn : public PointerTarget {
 public:
  bool HitTest(Vec2) const override { return true; }
};
class OneTarget : public PointerLayer {
 public:
  // Pick returns this whatever the point and even when the target is disabled, so honouring the
  // enabled flag is left to the caller.
  PointerTarget* target = nullptr;
  PointerTarget* Pick(Vec2) override { return target; }
};

struct GestureFixture : ::testing::Test, FrameRunner {
  Engine engine;
  // Members initialise in declaration order, so engine has to stay above this line.
  InputSystem* in = engine.AddSystem<InputSystem>(false);
  std::vector<std::string> log;

  void RunFrames(int n) override {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  double FrameTime() const override { return kFrame; }

  Node* Place(const char* name, Vec2 at) {
    Node* n = engine.CreateRoot(name);
    n->SetPosition({at, 0});
    return n;
  }
  template <typename G>
  std::shared_ptr<G> Watch(Node* view, const char* tag) {
    auto g = std::make_shared<G>(view);
    // The listener keeps the tag pointer, not a copy, so pass string literals. Sharing one log
    // makes the order of notices between different gestures testable.
    g->AddStateListener([this, tag](Gesture& gg) { log.push_back(std::string(tag) + ":" + GestureStateName(gg.State())); });
    // Several tests drop the returned pointer and still expect notices, so they rely on this
    // registration to keep the gesture alive.
    in->Gestures().Add(g);
    return g;
  }
  // Finger down at the point, held for `frames`, lifted (a lift in the frame of the press
  // arrives one frame later, hence two frames after it).
  void Press(int id, Vec2 at, int frames) {
    // With zero frames, press and lift are both injected before any frame runs.
    in->InjectTouch(id, TouchPhase::Began, at.x, at.y);
    RunFrames(frames);
    in->InjectTouch(id, TouchPhase::Ended, at.x, at.y);
    RunFrames(2);
  }
};

TEST_F(GestureFixture, LongPressBeginsOnlyAfterItsMinimum) {
  struct Case {
    float minimum;
    int heldFrames;  // 1/30 s each
    std::vector<std::string> expected;
  };
  // A minimum of 0.025 s is shorter than one 0.033 s frame, so the last two rows separate a lift
  // in the same frame, which fails, from the shortest holds that begin.
  const std::vector<Case> cases = {
      {0.5f, 12, {"long:Failed"}},                  // 0.4 s: too short, never begins
      {0.5f, 18, {"long:Began", "long:Ended"}},     // 0.6 s
      {0.025f, 0, {"long:Failed"}},                 // lifted in the frame it went down
      {0.025f, 2, {"long:Began", "long:Ended"}},
  };
  Node* sheep = Place("Sheep", {0, 0});
  auto g = Watch<LongPressGesture>(sheep, "long");
  for (const auto& c : cases) {
    log.clear();
    // One gesture serves all rows, so each press must be fully over before the minimum changes;
    // the two closing frames in Press see to that.
    g->minimumPressDuration = c.minimum;
    Press(1, {0.2f, 0.1f}, c.heldFrames);
    EXPECT_EQ(log, c.expected) << c.minimum << " s held " << c.heldFrames << " frames";
  }
}

TEST_F(GestureFixture, LongPressChangesWhileMovingThenEnds) {
  Node* sheep = Place("Sheep", {5, 5});
  auto g = Watch<LongPressGesture>(sheep, "long");
  in->InjectTouch(1, TouchPhase::Began, 5, 5);
  // The minimum is left at its default here, so this hold of 0.53 s must stay above that default.
  RunFrames(16);
  ASSERT_EQ(log, std::vector<std::string>{"long:Began"});
  in->InjectTouch(1, TouchPhase::Moved, 40, 5);  // far moves are fine once begun
  RunFrames(1);
  EXPECT_EQ(g->WorldPosition(), Vec2(40, 5));
  RunFrames(1);  // held still: no notice
  in->InjectTouch(1, TouchPhase::Ended, 40, 5);
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"long:Began", "long:Changed", "long:Ended"}));
}

TEST_F(GestureFixture, TapRules) {
  struct Case {
    const char* what;
    Vec2 down, up;
    int heldFrames;
    std::vector<std::string> expected;
  };
  // The last row expects an empty log rather than a failure: a touch that misses the view never
  // reaches the gesture, so there is no state change to report.
  const std::vector<Case> cases = {
      {"quick tap", {0, 0}, {0, 0}, 2, {"tap:Ended"}},
      {"small slide", {0, 0}, {0.4f, 0}, 2, {"tap:Ended"}},
      {"held too long", {0, 0}, {0, 0}, 12, {"tap:Failed"}},
      {"slid too far", {0, 0}, {25, 0}, 2, {"tap:Failed"}},
      {"off the node", {3, 3}, {3, 3}, 2, {}},
  };
  Node* button = Place("Thing", {0, 0});
  Watch<TapGesture>(button, "tap");
  for (const auto& c : cases) {
    log.clear();
    in->InjectTouch(1, TouchPhase::Began, c.down.x, c.down.y);
    RunFrames(c.heldFrames);
    // Move and lift go in with no frame between them, so the slide must be judged even when the
    // finger leaves at once.
    in->InjectTouch(1, TouchPhase::Moved, c.up.x, c.up.y);
    in->InjectTouch(1, TouchPhase::Ended, c.up.x, c.up.y);
    RunFrames(2);
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

TEST_F(GestureFixture, DeactivatingTheViewCancels) {
  Node* sheep = Place("Sheep", {0, 0});
  Watch<LongPressGesture>(sheep, "long");
  in->InjectTouch(1, TouchPhase::Began, 0, 0);
  RunFrames(16);
  sheep->SetActive(false);
  RunFrames(1);
  // The finger is still down when the view goes inactive. Its later lift must add nothing after
  // the cancel, which the exact list checks.
  in->InjectTouch(1, TouchPhase::Ended, 0, 0);
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"long:Began", "long:Cancelled"}));
  log.clear();
  Press(2, {0, 0}, 18);  // an inactive view takes no touches
  EXPECT_TRUE(log.empty());
}

TEST_F(GestureFixture, LongPressWithOneFingerAndTapWithAnother) {
  Watch<LongPressGesture>(Place("Sheep", {0, 0}), "long");
  Watch<TapGesture>(Place("Box", {10, 0}), "tap");
  in->InjectTouch(1, TouchPhase::Began, 0, 0);
  RunFrames(16);
  // Runs four frames in all while finger 1 stays down, so the tap must finish without disturbing
  // the long press.
  Press(2, {10, 0}, 2);
  in->InjectTouch(1, TouchPhase::Ended, 0, 0);
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"long:Began", "tap:Ended", "long:Ended"}));
}

TEST_F(GestureFixture, TouchTakenByTheUiStartsNoGesture) {
  OneTarget layer;
  layer.target = engine.CreateRoot("Ui")->AddComponent<AlwaysOn>();
  in->Pointers().AddLayer(&layer, 0);
  Watch<TapGesture>(Place("Thing", {0, 0}), "tap");
  Press(1, {0, 0}, 2);
  EXPECT_TRUE(log.empty());
  // The layer still picks this target, but once disabled it no longer takes the touch, and the
  // same press now reaches the gesture.
  layer.target->SetEnabled(false);
  Press(1, {0, 0}, 2);
  EXPECT_EQ(log, std::vector<std::string>{"tap:Ended"});
}


TEST_F(GestureFixture, TouchFilterDecidesAloneEvenForTouchesTheUiTook) {
  OneTarget layer;
  layer.target = engine.CreateRoot("Ui")->AddComponent<AlwaysOn>();
  in->Pointers().AddLayer(&layer, 0);
  // A view far from the touches: the service's own hit test would refuse them all.
  auto g = Watch<TapGesture>(Place("Widget", {500, 500}), "tap");
  // The filter replaces both the hit test and the UI check: x = 50 passes and x = 150 is refused,
  // so two presses give one tap.
  g->SetTouchFilter([](const Touch& t) { return t.position.x < 100; });
  Press(1, {50, 0}, 1);
  Press(1, {150, 0}, 1);
  EXPECT_EQ(log, std::vector<std::string>{"tap:Ended"});
}
TEST_F(GestureFixture, HitTestAndConversionArePluggable) {
  in->Gestures().SetScreenToWorld([](Vec2 s) { return s * 0.01f; });  // 100 px per metre
  in->Gestures().SetHitTester([](Node* n, Vec2 w) { return (w - n->Position().xy()).Length() < 2; });
  auto g = Watch<TapGesture>(Place("Thing", {3, 0}), "tap");
  Press(1, {150, 0}, 1);  // 1.5 m: inside the 2 m circle, outside a 1 m box
  EXPECT_EQ(log, std::vector<std::string>{"tap:Ended"});
  in->Gestures().Remove(g.get());
  // 300 px maps to 3 m, right on the node, so this press would tap again if the gesture were still
  // registered.
  Press(1, {300, 0}, 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(GestureFixture, ScriptKeyPressesForOneFrame) {
  std::string error;
  ASSERT_TRUE(RunInputCommand("key", {"Space"}, engine, *this, error)) << error;
  // The key command runs its own frames, so the key is already up on return. The key-down and
  // key-up commands leave the frame to the caller.
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  ASSERT_TRUE(RunInputCommand("key-down", {"Left"}, engine, *this, error)) << error;
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  ASSERT_TRUE(RunInputCommand("key-up", {"Left"}, engine, *this, error)) << error;
  RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
}

TEST_F(GestureFixture, ScriptTapAndDragReachWorldGestures) {
  // The two conversions must be exact inverses, since commands go from world to screen and
  // gestures back: (2, 3) becomes (200, 700) and then (2, 3) again.
  in->SetWorldToScreen([](Vec2 w) { return Vec2{w.x * 100, 1000 - w.y * 100}; });
  in->Gestures().SetScreenToWorld([](Vec2 s) { return Vec2{s.x / 100, (1000 - s.y) / 100}; });
  Watch<TapGesture>(Place("Box", {2, 3}), "tap");
  Node* sheep = Place("Sheep", {0, 0});
  auto drag = Watch<LongPressGesture>(sheep, "long");
  drag->minimumPressDuration = 0.5f;
  // This second listener makes the sheep follow the finger, so its final position proves where the
  // drag ended.
  drag->AddStateListener([sheep](Gesture& g) {
    if (g.State() == GestureState::Changed) sheep->SetPosition({g.WorldPosition(), 0});
  });
  std::string error;
  ASSERT_TRUE(RunInputCommand("tap-world", {"2", "3"}, engine, *this, error)) << error;
  EXPECT_EQ(log, std::vector<std::string>{"tap:Ended"});
  log.clear();
  ASSERT_TRUE(RunInputCommand("drag-world", {"0", "0", "4", "1", "0.5"}, engine, *this, error)) << error;
  // The number of Changed notices depends on how the drag is stepped, so only the first, the last
  // and a minimum count are fixed.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "long:Began");
  EXPECT_EQ(log.back(), "long:Ended");
  ASSERT_TRUE(RunInputCommand("expect near", {"Sheep", "4", "1", "0.01"}, engine, *this, error)) << error;
  EXPECT_FALSE(RunInputCommand("expect near", {"/Sheep", "0", "0", "0.5"}, engine, *this, error));
  EXPECT_EQ(error, "expected near (0, 0) ± 0.5, got (4, 1)");

  // A finger played at world points, held, carried along a bend and lifted.
  log.clear();
  // The finger goes down at (4, 1) because the drag left the sheep there; 20 frames give 0.67 s,
  // past the 0.5 s minimum.
  ASSERT_TRUE(RunInputCommand("touch-down-world", {"5", "4", "1"}, engine, *this, error)) << error;
  RunFrames(20);
  for (const auto& to : {std::vector<std::string>{"5", "4", "5"}, std::vector<std::string>{"5", "1", "5"}}) {
    ASSERT_TRUE(RunInputCommand("touch-move-world", to, engine, *this, error)) << error;
    RunFrames(2);
  }
  // Still holds the text of the failure expected above.
  error.clear();
  ASSERT_TRUE(RunInputCommand("touch-up", {"5"}, engine, *this, error)) << error;
  RunFrames(1);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "long:Began");
  EXPECT_EQ(log.back(), "long:Ended");
  ASSERT_TRUE(RunInputCommand("expect near", {"Sheep", "1", "5", "0.01"}, engine, *this, error)) << error;
}

TEST_F(GestureFixture, ScriptCommandsRejectBadArguments) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"touch-down", {"1", "2"}},          {"touch-down", {"x", "1", "2"}},
      {"touch-move", {"1", "2", "abc"}},   {"touch-up", {"7"}},  // never put down
      {"touch-down-world", {"1", "2"}},    {"touch-move-world", {"1", "x", "2"}},
      {"key", {"Jump"}},                   {"tap-world", {"1"}},
      {"drag-world", {"0", "0", "1", "1", "-1"}}, {"expect near", {"Nobody", "0", "0", "1"}},
  };
  for (const auto& [name, args] : cases) {
    std::string error;
    EXPECT_FALSE(RunInputCommand(name, args, engine, *this, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  std::string error;
  // No frame runs between these two, so a finger counts as down as soon as its command returns.
  EXPECT_TRUE(RunInputCommand("touch-down", {"3", "1", "2"}, engine, *this, error)) << error;
  EXPECT_TRUE(RunInputCommand("touch-up", {"3"}, engine, *this, error)) << error;
}

}  // namespace
