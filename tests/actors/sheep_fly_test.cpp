// The sheep-fly level's script: the start point kept clear of left sheep, the presses that must
// change nothing, its listener's life with the level, and a template with too few sheep.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/Door.hpp"
#include "actors/LA_SheepFly.hpp"
#include "core/SoundManager.hpp"
#include "engine/data/Template.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/spine_fixture.hpp"
#include "ui/PlayUI.hpp"

namespace {

struct StartCase {
  const char* name;
  std::vector<eng::Rect> sheep;
  float y;  // where the player's feet end up, m
};

// A 1.2 x 1 m body standing at the origin, among 1.2 x 1 m sheep.
TEST(SheepFlyStart, ThePlayerComesBackOntoALeftSheepNeverIntoIt) {
  const eng::Rect body{-0.6f, 0, 1.2f, 1};
  const float lift = LA_SheepFly::kStartLift;
  const StartCase cases[] = {
      {"no sheep", {}, 0},
      {"a sheep on the start", {{-0.6f, 0, 1.2f, 1}}, 1 + lift},
      {"two stacked on the start", {{-0.6f, 1, 1.2f, 1}, {-0.6f, 0, 1.2f, 1}}, 2 + lift},
      {"half a sheep over the start", {{0.2f, 0, 1.2f, 1}}, 1 + lift},
      {"side by side", {{0.6f, 0, 1.2f, 1}}, 0},
      {"a graze the physics nudges away", {{0.55f, 0, 1.2f, 1}}, 0},
      {"hanging just over the head", {{-0.6f, 1, 1.2f, 1}}, 0},
      {"hanging low over the start", {{-0.6f, 0.8f, 1.2f, 1}}, 1.8f + lift},
      {"beside the start and one above it", {{0.6f, 0, 1.2f, 1}, {-0.6f, 1.5f, 1.2f, 1}}, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::Vec3 at = LA_SheepFly::ClearStartPoint({0, 0, 0}, body, c.sheep);
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_NEAR(at.y, c.y, 1e-5f);
  }
}

class SheepFlyTest : public spinetest::SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    LoadPlayScreens();
    baseListeners = play->replaySpecialEvent.RuntimeCount();
    Load();
  }

  void Load() {
    ctrl->LoadGameLevel(ELevelType::Adventure, 12, [this] { play->Show(); });
    Frames(10);  // the sheep lands at the start
    ASSERT_TRUE(ctrl->curPlayLevel);
    fly = ctrl->curPlayLevel->node()->GetComponent<LA_SheepFly>();
    ASSERT_NE(fly, nullptr);
  }

  static int Bleats() { return SoundManager::Instance()->PlayCount("Sheep1"); }

  LA_SheepFly* fly = nullptr;
  size_t baseListeners = 0;
};

// Presses that reach the script while the level is not being played leave it as it is.
TEST_F(SheepFlyTest, APressUnderAScreenOrAtTheOpenDoorChangesNothing) {
  struct Case {
    const char* name;
    EGameState state;
    bool atDoor;
  };
  const Case cases[] = {{"paused", EGameState::Menu_Pause, false},
                        {"hint open", EGameState::Menu_Tip, false},
                        {"door taking the sheep in", EGameState::Play, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    if (c.atDoor) {
      auto* door = ctrl->curPlayLevel->node()->Find("Door")->GetComponent<Door>();
      player->node()->SetPosition(door->node()->Position());
      Frames(2);
      door->DoorOpen();
      ASSERT_TRUE(door->HoldsPlayer());
    }
    ctrl->ChangeGameState(c.state);
    const eng::Vec3 before = player->node()->Position();
    const int bleats = Bleats();
    play->replaySpecialEvent.Invoke();
    EXPECT_EQ(player->node()->Position(), before);
    EXPECT_EQ(fly->sheepCount, 0);
    EXPECT_FALSE(ctrl->curPlayLevel->node()->Find("PastSheep/Sheep0")->ActiveSelf());
    EXPECT_EQ(Bleats(), bleats);
    if (c.atDoor) {
      Seconds(0.6);
      EXPECT_TRUE(ctrl->gameResult) << "the win still arrives";
      EXPECT_EQ(ctrl->GameState(), EGameState::Menu_Result);
    }
  }
}

// Three sheep are kept: presses 1-3 leave Sheep0-2, and from then on each press moves the oldest,
// round and round: the 6th moves the third sheep, the 7th the first again.
TEST_F(SheepFlyTest, EachPressPastThreeMovesTheOldestSheepInTurn) {
  eng::Node* level = ctrl->curPlayLevel->node();
  auto sheepAt = [&](int i) { return level->Find("PastSheep/Sheep" + std::to_string(i)); };
  const eng::Vec3 start = player->node()->Position();
  std::vector<int> moved;
  for (int press = 0; press < 7; ++press) {
    // Each press finds the player somewhere new, so the sheep it leaves shows where it went.
    player->node()->SetPosition({start.x + 0.8f * static_cast<float>(press + 1), start.y + 1.5f, start.z});
    Frames(1);
    const eng::Vec3 spot = player->node()->Position();
    play->replaySpecialEvent.Invoke();
    Frames(1);
    int which = -1;
    for (int i = 0; i < LA_SheepFly::kKeptSheep; ++i) {
      const eng::Vec3 at = sheepAt(i)->Position();
      if (sheepAt(i)->ActiveSelf() && std::abs(at.x - spot.x) < 0.05f) which = i;
    }
    moved.push_back(which);
  }
  EXPECT_EQ(moved, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

// One listener while the level is loaded, none once it is gone: a reload does not make a press
// leave two sheep, and a press after the way home does nothing.
TEST_F(SheepFlyTest, ListensOnlyWhileItsLevelIsLoaded) {
  EXPECT_EQ(play->replaySpecialEvent.RuntimeCount(), baseListeners + 1);
  ctrl->Replay();
  Frames(10);
  fly = ctrl->curPlayLevel->node()->GetComponent<LA_SheepFly>();
  EXPECT_EQ(play->replaySpecialEvent.RuntimeCount(), baseListeners + 1);
  const int bleats = Bleats();
  play->replaySpecialEvent.Invoke();
  EXPECT_EQ(fly->sheepCount, 1);
  EXPECT_EQ(Bleats(), bleats + 1);

  ctrl->ReleaseCurGameLevel();
  Frames(1);
  EXPECT_EQ(play->replaySpecialEvent.RuntimeCount(), baseListeners);
  play->replaySpecialEvent.Invoke();
  EXPECT_EQ(Bleats(), bleats + 1);
}

TEST(SheepFlyTemplate, FewerThanThreeSheepAreRefusedAtLoad) {
  auto& r = eng::TypeRegistry::Get();
  r.Clear();
  app::RegisterAllComponents(r);
  const nlohmann::json level = {
      {"version", 1},
      {"root",
       {{"name", "L"},
        {"components", {{{"type", "LA_SheepFly"}, {"sheepList", {"A", "B"}}}}},
        {"children", {{{"name", "A"}}, {{"name", "B"}}}}}}};
  std::vector<std::string> errors;
  EXPECT_EQ(eng::Templates::BuildFromJson(level, "GameLevel/L.json", &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sheepList has 2 entries; the level needs 3"), std::string::npos) << errors[0];
  r.Clear();
}

}  // namespace
