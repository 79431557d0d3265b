/*
 * Checks a door in two settings. One group builds it from level data, calls it directly and looks
 * at its sprites, zone, sounds and delayed event. The other puts a hand-built door in the way of
 * the real player and walks the player into it, so contact with the zone is what opens it. Delays
 * are checked by running time to just before and just after they end.
 */
#include <nlohmann/json.hpp>

#include "actors/Door.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/scene/Node.hpp"
#include "scripting/TCollision.hpp"
#include "support/events_fixture.hpp"
#include "support/spine_fixture.hpp"

using nlohmann::json;

namespace {

// MakeDoor has to run first in a test: Sp and Zone go through root_ and door_, which are null
// until then.
class DoorTest : public levelfix::LevelTest {
 protected:
  // A door drawn as one closed picture with leaf, handle and padlock sprites on children.
  eng::Node* MakeDoor(const std::string& state) {
    // Builds a child with a single SpriteRenderer. Its name must match the one given in the Door
    // entry below, as the door finds its sprites by name.
    auto sprite = [](const std::string& name, const std::string& pic) {
      return json{{"name", name}, {"components", {{{"type", "SpriteRenderer"}, {"picture", pic}}}}};
    };
    root_ = Level({{"name", "Door"},
                   {"components",
                    {{{"type", "SpriteRenderer"}, {"picture", Door::kClosedPicture}},
                     {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1.4, 2.2}}},
                     {{"type", "Door"},
                      {"doorState", state},
                      {"doorSp", "Leaf"},
                      {"bc2d", ""},
                      {"handleSp", "Handle"},
                      {"lockSpC", "LockC"},
                      {"lockSpO", "LockO"},
                      {"OnDoorOpenEvent",
                       {{{"target", "Home"}, {"component", "Node"}, {"op", "SetActive"}, {"arg", true}}}}}}},
                   {"children",
                    {sprite("Leaf", "UI/Art/Props/Door/Door_Leaf"),
                     sprite("Handle", "UI/Art/Props/Door/Door_Handle"),
                     sprite("LockC", "UI/Art/Props/Padlock_Closed"),
                     sprite("LockO", "UI/Art/Props/Padlock_Open"),
                     {{"name", "Home"}, {"active", false}}}}});
    door_ = root_->GetComponent<Door>();
    Frames(1);
    return root_;
  }
  eng::SpriteRenderer* Sp(const std::string& path) { return Comp<eng::SpriteRenderer>(root_, path); }
  bool Zone() { return door_->bc2d->IsEnabled(); }

  eng::Node* root_ = nullptr;
  Door* door_ = nullptr;
};

// The flags are the IsEnabled values expected once the door has started. Lock is the one state
// whose zone starts off, so contact cannot open the door until OpenLock turns the zone on.
struct StartCase {
  const char* state;
  bool closedLock, openLock, zone;
};
// Failure lines name the case, not its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.state; }

class DoorStart : public DoorTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DoorStart, PadlocksAndZoneFollowTheState) {
  const StartCase& c = GetParam();
  MakeDoor(c.state);
  EXPECT_EQ(Sp("LockC")->IsEnabled(), c.closedLock);
  EXPECT_EQ(Sp("LockO")->IsEnabled(), c.openLock);
  EXPECT_EQ(Zone(), c.zone);
}

// PushAndLock leaves everything as the data built it (every sprite and the zone on).
INSTANTIATE_TEST_SUITE_P(Props, DoorStart,
                         ::testing::Values(StartCase{"Normal", false, false, true},
                                           StartCase{"Lock", true, false, false},
                                           StartCase{"PushAndLock", true, true, true}),
                         [](const auto& info) { return std::string(info.param.state); });

// OpenLock swaps the padlocks and turns the zone on at once, but the open padlock stays fully
// visible for half a second. The opacity checks fall at 0.45 s (still 1), 0.75 s (about halfway,
// with wide bounds) and 1.05 s (down to 0).
TEST_F(DoorTest, OpenLockShowsTheOpenPadlockThenFadesItBetweenHalfAndOneSecond) {
  MakeDoor("Lock");
  door_->OpenLock();
  EXPECT_EQ(SoundCount("LockOpen"), 1);
  EXPECT_FALSE(Sp("LockC")->IsEnabled());
  EXPECT_TRUE(Sp("LockO")->IsEnabled());
  EXPECT_TRUE(Zone());
  RunFor(0.45);
  EXPECT_FLOAT_EQ(Sp("LockO")->opacity, 1);
  RunFor(0.3);
  EXPECT_GT(Sp("LockO")->opacity, 0.05f);
  EXPECT_LT(Sp("LockO")->opacity, 0.95f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(Sp("LockO")->opacity, 0);
}

// Leaf, handle and zone go at once; only the event waits. Home starts inactive and is switched on
// by the event, so its flag at 0.45 s and 0.55 s brackets the half-second delay.
TEST_F(DoorTest, DoorOpenHidesTheLeafAndRaisesItsEventHalfASecondLater) {
  MakeDoor("Normal");
  door_->DoorOpen();
  EXPECT_FALSE(Zone());
  EXPECT_FALSE(Sp("Leaf")->IsEnabled());
  EXPECT_FALSE(Sp("Handle")->IsEnabled());
  EXPECT_EQ(Sp("")->picture, Door::kOpenPicture);
  EXPECT_EQ(SoundCount("DoorOpen"), 1);
  RunFor(0.45);
  EXPECT_FALSE(root_->Find("Home")->ActiveSelf());
  RunFor(0.1);
  EXPECT_TRUE(root_->Find("Home")->ActiveSelf());
}

TEST_F(DoorTest, PendingDoorEventDiesWithTheLevel) {
  MakeDoor("Normal");
  int raised = 0;
  door_->OnDoorOpenEvent.AddListener([&] { ++raised; });
  door_->DoorOpen();
  root_->Destroy();
  // One second is twice the delay, so an event that outlived the destroyed level would have been
  // counted by now.
  RunFor(1);
  EXPECT_EQ(raised, 0);
}

// The real sheep on the test level's ground, walking right with the button held.
class DoorwayTest : public spinetest::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    LoadMainScene();
    LoadTestLevel();
    player->isNpc = true;
    Frames(10);
  }
  // A door at x whose zone (a trigger, or a solid leaf) opens it on the player's contact.
  Door* MakeDoor(float x, bool walkThrough) {
    eng::Node* node = engine->CreateRoot("Door");
    node->SetLayer(eng::Layers::FromName(walkThrough ? "Trigger" : "Ground"));
    node->SetPosition({x, 0, 0});
    auto* zone = node->AddComponent<eng::BoxCollider2D>();
    zone->SetTrigger(walkThrough);
    zone->SetSize({walkThrough ? 0.6f : 1.4f, 2.f});
    zone->SetOffset({0, 1});
    auto* door = node->AddComponent<Door>();
    door->bc2d = zone;
    auto* contact = node->AddComponent<TCollision>();
    // The layer filter is a bit mask, so the Player layer's index is turned into a single bit.
    contact->triggerLayer.bits = 1u << eng::Layers::FromName("Player");
    contact->m_voidEvent.AddListener([door] { door->DoorOpen(); });
    return door;
  }
  // Holds the walk button for `s` seconds, as the play screen does every frame.
  void Walk(float dir, double s) {
    // Adding 0.5 rounds to the nearest frame at 30 a second: 1.0 s gives 30 steps and 0.5 s gives
    // 15.
    for (int i = 0; i < static_cast<int>(s * 30 + 0.5); ++i) {
      player->Move(dir);
      Frames(1);
    }
  }
  float X() { return player->node()->Position().x; }
};

TEST_F(DoorwayTest, SheepWalkingIntoTheDoorwayStopsInIt) {
  Door* door = MakeDoor(0, true);
  Walk(1, 1.0);  // from x = -5, the door is reached after about 0.5 s
  // The position checks below mean something only if the door holds the player, so the test stops
  // here if it does not.
  ASSERT_TRUE(door->HoldsPlayer());
  EXPECT_NEAR(X(), 0, 0.05) << "stands in the middle of the doorway";
  Walk(1, 1.0);
  EXPECT_NEAR(X(), 0, 0.05) << "the held button no longer walks it past the door";
  Walk(-1, 0.5);
  EXPECT_NEAR(X(), 0, 0.05) << "nor back";
  EXPECT_FLOAT_EQ(Body()->Velocity().x, 0);
  player->m_CurrentJumpCount = 0;
  player->Jump();
  EXPECT_FLOAT_EQ(Body()->Velocity().y, 18) << "jumping is still the player's own";
}

TEST_F(DoorwayTest, DoorOpenedFromAfarOrAgainstItsLeafLeavesTheSheepFree) {
  struct Case {
    const char* what;
    float doorX;
    bool walkThrough;
    bool openAtOnce;  // opened by the level, not by the sheep's contact
  };
  const Case cases[] = {
      {"opened by the level while the sheep is elsewhere", 3, true, true},
      {"a solid door knocked open (the win is a zone behind it)", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back and brought to rest for each case, as the walk before left the sheep several metres
    // to the right.
    player->node()->SetPosition({-5, 0.02f, 0});
    Body()->SetVelocity({0, 0});
    Frames(3);
    Door* door = MakeDoor(c.doorX, c.walkThrough);
    Frames(1);
    if (c.openAtOnce) door->DoorOpen();
    const float x0 = X();
    Walk(1, 1.0);
    EXPECT_FALSE(door->HoldsPlayer());
    // From x = -5 the sheep must end beyond x = 2.3. In the second case the solid leaf spanned
    // -0.7 to 0.7, so it gets there only if the opened door no longer blocks it.
    EXPECT_GT(X() - x0, 7.3f) << "walks on at full speed, through where a leaf stood";
    door->node()->Destroy();
    Frames(1);
  }
}

}  // namespace
