/*
 * Loads small JSON levels with one trigger under test, drives it by call, contact, time or touch,
 * and counts the firings in effect->hits. Each firing adds an entry holding the game time at which
 * it happened. The tests walk tables of cases over one shared engine and effect, so a row clears
 * hits before it loads and removes its level before the next row starts. The tap cases add an
 * input system and a game controller with a stub player, because that trigger finds its target
 * through the controller.
 */
#include <string>
#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/IPlayer.hpp"
#include "scripting/TCollision.hpp"
#include "scripting/TCounter.hpp"
#include "scripting/TDelay.hpp"
#include "scripting/TOnStart.hpp"
#include "scripting/TTapOn.hpp"
#include "support/scripting_fixture.hpp"

using namespace scripting_test;

namespace {

using TriggerKinds = ScriptingTest;

// The count keeps rising past the target and every call at or above it fires again. With target 3
// the four calls bring the count to 1, 2, 3 and 4, so the running total of hits reads 0, 0, 1, 2.
// Target 0 behaves like target 1, since firing is only decided when a call adds to the count.
TEST_F(TriggerKinds, CounterActivatesAtAndPastItsTarget) {
  struct Case {
    int target;
    // Running totals, not hits per call; the length of the list also sets how many pulses are
    // sent, and the final check for a count of 4 relies on four entries.
    std::vector<size_t> hitsAfterEachCall;
  };
  const std::vector<Case> cases = {
      {0, {1, 2, 3, 4}},
      {1, {1, 2, 3, 4}},
      {3, {0, 0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    effect->hits.clear();
    // The count is raised through a listener list, as level data does it; a count left in
    // the data is cleared at start.
    json pulse = TriggerNode("Pulse", "TDelay");
    // Assigning the key replaces any listener list the node came with, so the pulse itself adds
    // nothing to hits and only the counter can.
    pulse["components"][0]["m_voidEvent"] =
        json::array({{{"target", "Counter"}, {"component", "TCounter"}, {"op", "AddCount1"}}});
    eng::Node* level =
        Load({{"name", "Level"},
              {"children",
               json::array({TriggerNode("Counter", "TCounter", {{"targetCount", c.target}, {"curCount", 2}}),
                            pulse})}});
    ASSERT_NE(level, nullptr);
    auto* counter = level->Find("Counter")->GetComponent<TCounter>();
    // The data held 2. Had that survived, the target 3 row would fire on its first call instead of
    // its third.
    EXPECT_EQ(counter->curCount, 0);
    for (size_t i = 0; i < c.hitsAfterEachCall.size(); ++i) {
      // No frame runs between this call and the check, so the pulse, the counter and the effect
      // must all act within the call.
      level->Find("Pulse")->GetComponent<TDelay>()->OnTrigger();
      EXPECT_EQ(effect->hits.size(), c.hitsAfterEachCall[i]) << "after call " << i + 1;
    }
    EXPECT_EQ(counter->curCount, 4);
    counter->ResetTrigger();  // resets the firing count only
    EXPECT_EQ(counter->curCount, 4);
    engine.DestroyImmediate(level);
  }
}

// Enter and exit are separate kinds, and each must ignore the other's phase. Solid contacts and
// zones arrive through different callbacks but have to give the same answer.
TEST_F(TriggerKinds, ContactKindsFilterByLayerAndContactPhase) {
  enum class Phase { Enter, Exit };
  struct Case {
    const char* kind;
    Phase phase;
    bool zone;
    int otherLayer;
    int mask;
    bool componentEnabled;
    size_t hits;
  };
  // A mask has one bit per layer: 1 << 8 | 1 is 257, layers 8 and 0, and lets layer 8 through,
  // while layer 3 has bit value 8 and shares nothing with 256. Layer 31 is the sign bit of an int,
  // so its mask is negative, and a filter that looked for a masked value above zero instead of a
  // nonzero one would miss it.
  const std::vector<Case> cases = {
      {"TCollision", Phase::Enter, false, 8, 1 << 8, true, 1},
      {"TCollision", Phase::Enter, true, 8, 1 << 8 | 1, true, 1},
      {"TCollision", Phase::Enter, false, 8, 1 << 9, true, 0},  // the mask leaves the player's layer out
      {"TCollision", Phase::Exit, false, 8, 1 << 8, true, 0},
      {"TCollision", Phase::Enter, false, 0, 1, false, 1},  // the enabled flag is not looked at
      {"TCollisionExit", Phase::Exit, true, 8, 1 << 8, true, 1},
      {"TCollisionExit", Phase::Exit, false, 31, 1 << 31, true, 1},
      {"TCollisionExit", Phase::Enter, false, 8, 1 << 8, true, 0},
      {"TCollisionExit", Phase::Exit, false, 3, 1 << 8, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.phase == Phase::Enter ? " enter" : " exit") +
                 (c.zone ? " zone" : " solid") + " layer " + std::to_string(c.otherLayer));
    effect->hits.clear();
    eng::Node* level =
        Load({{"name", "Level"},
              {"children", json::array({TriggerNode("Trigger", c.kind, {{"triggerLayer", c.mask}}),
                                        {{"name", "Sheep"}, {"layer", c.otherLayer}}})}});
    ASSERT_NE(level, nullptr);
    // Looking the component up by its base type lets one loop drive both kinds; the cast relies on
    // that lookup returning only components derived from TBase.
    auto* trigger = static_cast<TBase*>(level->Find("Trigger")->GetComponentByType("TBase"));
    trigger->SetEnabled(c.componentEnabled);
    // The contact is built by hand and passed straight to the callback, with no physics step. The
    // row with the component disabled therefore shows only that the handler itself does not check
    // the flag.
    eng::Collision2D contact;
    contact.other = level->Find("Sheep");
    contact.isZone = c.zone;
    if (c.phase == Phase::Enter)
      c.zone ? trigger->OnTriggerEnter(contact) : trigger->OnCollisionEnter(contact);
    else
      c.zone ? trigger->OnTriggerExit(contact) : trigger->OnCollisionExit(contact);
    EXPECT_EQ(effect->hits.size(), c.hits);
    engine.DestroyImmediate(level);
  }
}

TEST_F(TriggerKinds, OnStartFiresAfterItsDelayUnlessTheLevelIsLeft) {
  struct Case {
    float delay;
    bool leaveAfterOneSecond;
    size_t hits;
  };
  const std::vector<Case> cases = {{0, false, 1}, {2, false, 1}, {2, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.leaveAfterOneSecond ? ", left" : ""));
    effect->hits.clear();
    // Taken before Load, because the clock has already moved one 0.1 s frame when Load returns,
    // and the delay counts from that frame.
    const double shown = eng::Time::Now() + 0.1;  // Load runs the first frame, where it starts
    eng::Node* level =
        Load({{"name", "Level"},
              {"children", json::array({TriggerNode("Start", "TOnStart", {{"delay", c.delay}})})}});
    ASSERT_NE(level, nullptr);
    // Together with the frame in Load this makes one second, 0.9 s after the start, so a delay of
    // 2 is still pending when the level is left. The 20 frames that follow reach 2.9 s, long
    // enough for a delay that was not cancelled to show up as a hit.
    Frames(9);
    if (c.leaveAfterOneSecond) level->Destroy();
    Frames(20);
    // An assertion rather than an expectation, since hits[0] is read next and must exist.
    ASSERT_EQ(effect->hits.size(), c.hits);
    if (c.hits) {
      EXPECT_NEAR(effect->hits[0] - shown, c.delay, 1e-6);
    }
    // A level that was left has already been destroyed above and must not be touched again.
    if (!c.leaveAfterOneSecond) engine.DestroyImmediate(level);
  }
}

// Stands in for the sheep: the tap trigger only needs the controller's player and its node.
class TestSheep : public IPlayer {
 public:
  void SetDying(bool) override {}
  bool IsDying() const override { return false; }
  bool IsGrounded() const override { return true; }
  void ForceJump() override {}
  void SetJumpCount(int) override {}
  bool EnableDrag(bool) override { return false; }
  void Move(float) override {}
  void Success() override {}
  void Failed() override {}
};

class TapTrigger : public ScriptingTest {
 protected:
  // The game controller sits on an inactive node, so its own start (menus, music) never runs.
  TapTrigger() {
    eng::Node* main = engine.CreateRoot("Main");
    main->SetActive(false);
    gc = main->AddComponent<GameCtrl>();
    GameCtrl::SetInstance(gc);
    sheep = engine.CreateRoot("Sheep");
    sheep->SetPosition({5, 5, 0});
    gc->curPlayer = sheep->AddComponent<TestSheep>();
  }
  // The instance pointer is static and outlives the test, while the controller belongs to this
  // engine. This body runs before the base fixture tears the engine down, so the pointer is
  // cleared while the controller still exists.
  ~TapTrigger() override { GameCtrl::SetInstance(nullptr); }

  // Down and up at a world point (screen and world coincide by default); the lift arrives
  // a frame after the press.
  void Tap(eng::Vec2 at) {
    input->InjectTouch(1, eng::TouchPhase::Began, at.x, at.y);
    Frames(1, 1.0 / 30);
    input->InjectTouch(1, eng::TouchPhase::Ended, at.x, at.y);
    // The first frame handles the lift; the second leaves room for anything that follows from it.
    Frames(2, 1.0 / 30);
  }

  // Default initialisers run before the constructor body, so the input system is in place before
  // the controller and the sheep are created.
  eng::InputSystem* input = engine.AddSystem<eng::InputSystem>(false);
  GameCtrl* gc = nullptr;
  eng::Node* sheep = nullptr;
};

TEST_F(TapTrigger, FiresOnTapsOfItsTargetUntilFirstDisabled) {
  struct Case {
    const char* name;
    bool tapPlayer;
    eng::Vec2 at;
    bool toggleFirst;  // disable and enable again before the tap
    size_t hits;
  };
  // The sheep stands at (5, 5) and the button at (-3, 1). A tap at (5.2, 4.9) is about 0.22 from
  // the sheep and counts as on it, while (8, 8) is more than 4 away. Tapping the sheep when the
  // button is the target must not fire.
  const std::vector<Case> cases = {
      {"player, on the sheep", true, {5.2f, 4.9f}, false, 1},
      {"player, elsewhere", true, {8, 8}, false, 0},
      {"object, on it", false, {-3, 1}, false, 1},
      {"object, on the sheep", false, {5, 5}, false, 0},
      {"player, after disable and enable", true, {5, 5}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    effect->hits.clear();
    eng::Log::ClearRecent();
    json fields = {{"tapPlayer", c.tapPlayer}};
    if (!c.tapPlayer) fields["tapObject"] = "Button";
    eng::Node* level = Load({{"name", "Level"},
                             {"children", json::array({TriggerNode("Tap", "TTapOn", fields),
                                                       {{"name", "Button"}, {"position", {-3, 1}}}})}});
    ASSERT_NE(level, nullptr);
    auto* tap = level->Find("Tap")->GetComponent<TTapOn>();
    ASSERT_NE(tap->tapGesture, nullptr);
    EXPECT_EQ(input->Gestures().Count(), 1u);
    if (c.toggleFirst) {
      tap->SetEnabled(false);
      tap->SetEnabled(true);
      EXPECT_TRUE(eng::Log::Contains("移除 gesture update"));
      // Enabling again does not register the gesture a second time, so one disable silences the
      // trigger for the rest of its level.
      EXPECT_EQ(input->Gestures().Count(), 0u);
    }
    Tap(c.at);
    EXPECT_EQ(effect->hits.size(), c.hits);
    if (c.hits) {
      EXPECT_TRUE(eng::Log::Contains(std::string("Tapped on ") + (c.tapPlayer ? "Sheep" : "Button")));
    }
    engine.DestroyImmediate(level);
    // The gesture list belongs to the input system, which outlives the level; an entry left behind
    // would also spoil the count of 1 expected in the next row.
    EXPECT_EQ(input->Gestures().Count(), 0u);  // released with its level
  }
}

TEST_F(TapTrigger, WithoutAPlayerNothingIsWatched) {
  struct Case {
    const char* name;
    bool destroySheep;  // else the controller simply has no player
  };
  const std::vector<Case> cases = {{"controller has no player", false}, {"player destroyed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.destroySheep) {
      sheep = engine.CreateRoot("Sheep");
      gc->curPlayer = sheep->AddComponent<TestSheep>();
      // curPlayer is left as it was after the node goes, so the trigger has to recognise a
      // destroyed player as no player.
      engine.DestroyImmediate(sheep);
    } else {
      gc->curPlayer = nullptr;
    }
    eng::Log::ClearRecent();
    eng::Node* level = Load(
        {{"name", "Level"}, {"children", json::array({TriggerNode("Tap", "TTapOn", {{"tapPlayer", true}})})}});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Find("Tap")->GetComponent<TTapOn>()->tapGesture, nullptr);
    EXPECT_EQ(input->Gestures().Count(), 0u);
    EXPECT_TRUE(eng::Log::Contains("nothing to tap (no player)"));
    // The fixture's first sheep still stands at (5, 5) in both rows, so this tap lands on a live
    // node that the controller no longer names, and it must still do nothing.
    Tap({5, 5});
    EXPECT_TRUE(effect->hits.empty());
    engine.DestroyImmediate(level);
  }
}

}  // namespace
