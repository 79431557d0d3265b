#include <nlohmann/json.hpp>

#include "actors/Door.hpp"
#include "engine/scene/Node.hpp"
#include "support/events_fixture.hpp"

using nlohmann::json;

namespace {

class DoorTest : public levelfix::LevelTest {
 protected:
  // A door drawn as one closed picture with leaf, handle and padlock sprites on children.
  eng::Node* MakeDoor(const std::string& state) {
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

struct StartCase {
  const char* state;
  bool closedLock, openLock, zone;
};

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
  RunFor(1);
  EXPECT_EQ(raised, 0);
}

}  // namespace
