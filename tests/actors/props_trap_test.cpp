/*
 * Covers two level props. OnTrap kills the sheep, throws it up in a hop and reports the loss a
 * second later; the tests check that delay, the cases where it must do nothing, and that a
 * destroyed level reports no loss. WolfSpeed works out the speed that brings a wolf to the end
 * point half a second after the player, and SetWolfSpeed writes that result to the wolf.
 */
#include <nlohmann/json.hpp>

#include "actors/NPCCtrl.hpp"
#include "actors/SleepWolfSpeedCtrl.hpp"
#include "actors/Trap.hpp"
#include "support/events_game_fixture.hpp"

using nlohmann::json;

namespace {

class TrapTest : public levelfix::GameLevelTest {};

TEST_F(TrapTest, KillsHopsAndLosesOneSecondLater) {
  // Without gravity the hop speed stays exactly as set and can be compared directly.
  world->SetGravity({0, 0});
  eng::Node* root = Level({{"name", "L"}, {"components", {{{"type", "Trap"}, {"trapType", "Wolf"}}}}});
  Frames(1);
  auto* rb = sheep->GetComponent<eng::Rigidbody2D>();
  rb->SetVelocity({0, -5});  // falling onto the spikes
  Comp<Trap>(root, "")->OnTrap();
  EXPECT_EQ(LogCount("触发陷阱了"), 1);
  EXPECT_EQ(SoundCount("Lose"), 1);
  EXPECT_TRUE(player->isDying);
  EXPECT_FLOAT_EQ(rb->Velocity().y, player->m_JumpSpeed);  // the full hop, even mid-air
  RunFor(0.95);
  EXPECT_EQ(LogCount("game over False"), 0);
  RunFor(0.1);
  EXPECT_EQ(LogCount("game over False"), 1);
}

// A sheep dies once, and a level that has its result stays as it ended.
TEST_F(TrapTest, ASecondTrapOrATrapAfterTheResultDoesNothing) {
  struct Case {
    const char* name;
    bool dying;
    bool won;
  };
  const Case cases[] = {{"on a dying sheep", true, false}, {"after the win", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Log::ClearRecent();
    gc->ReleaseCurGameLevel();  // a fresh level: no result yet
    sheep->SetActive(true);
    eng::Node* root = Level({{"name", "L"}, {"components", {{{"type", "Trap"}}}}});
    Frames(1);
    player->isDying = c.dying;
    if (c.won) gc->LevelResult(true);
    // The sound count is not cleared between cases, so it is compared with its value here.
    const int losesBefore = SoundCount("Lose");
    Comp<Trap>(root, "")->OnTrap();
    EXPECT_EQ(player->isDying, c.dying);
    EXPECT_EQ(SoundCount("Lose"), losesBefore);
    RunFor(1.5);
    EXPECT_EQ(LogCount("game over False"), 0);
    EXPECT_EQ(gc->gameResult, c.won);
    root->Destroy();
    Frames(1);
    // The controller and the player outlive the level node, so their state is put back for the
    // next case.
    gc->gameState = EGameState::Play;
    player->isDying = false;
  }
}

TEST_F(TrapTest, PendingLossDiesWithTheLevel) {
  eng::Node* root = Level({{"name", "L"}, {"components", {{{"type", "Trap"}}}}});
  Frames(1);
  Comp<Trap>(root, "")->OnTrap();
  root->Destroy();
  RunFor(1.5);
  EXPECT_EQ(LogCount("game over"), 0);
}

struct WolfCase {
  const char* name;
  float xEnd, xWolf, xPlayer, playerSpeed;
  bool ok;
  float speed;
};
// Failure lines name the case, not its bytes.
void PrintTo(const WolfCase& c, std::ostream* os) { *os << c.name; }

class WolfSpeed : public ::testing::TestWithParam<WolfCase> {};

// The time allowed is (xEnd - xPlayer) / playerSpeed + 0.5. AtTheEnd leaves only the half second,
// so 2 m needs 4 m/s; HalfASecondPast gives -4 / 8 + 0.5 = 0, which is refused just like a player
// speed of 0.
TEST_P(WolfSpeed, ArrivesHalfASecondAfterThePlayer) {
  const WolfCase& c = GetParam();
  // Starts at -1 to show that a refused call leaves the output untouched.
  float speed = -1;
  EXPECT_EQ(SleepWolfSpeedCtrl::WolfSpeed(c.xEnd, c.xWolf, c.xPlayer, c.playerSpeed, speed), c.ok);
  EXPECT_FLOAT_EQ(speed, c.speed);
}

// 16 m to go at 8 m/s is 2 s; the wolf 10 m away then needs 10 / 2.5 = 4 m/s.
INSTANTIATE_TEST_SUITE_P(Props, WolfSpeed,
                         ::testing::Values(WolfCase{"Example", 20, 10, 4, 8, true, 4},
                                           WolfCase{"AtTheEnd", 20, 18, 20, 8, true, 4},
                                           WolfCase{"HalfASecondPast", 20, 10, 24, 8, false, -1},
                                           WolfCase{"PlayerStill", 20, 10, 4, 0, false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, SetWolfSpeedWritesTheWolfAndKeepsItWhenItWouldDivideByZero) {
  eng::Node* root =
      Level({{"name", "L"},
             {"components", {{{"type", "SleepWolfSpeedCtrl"}, {"endPos", "End"}, {"wolfCtrl", "Wolf"}}}},
             {"children",
              {{{"name", "End"}, {"position", {16, 0}}},
               {{"name", "Wolf"}, {"position", {6, 0}}, {"components", {{{"type", "NPCCtrl"}}}}}}}});
  Frames(1);
  auto* ctrl = Comp<SleepWolfSpeedCtrl>(root, "");
  auto* wolf = Comp<NPCCtrl>(root, "Wolf");
  sheep->SetPosition({0, 0, 0});
  ctrl->SetWolfSpeed();
  EXPECT_FLOAT_EQ(wolf->m_MoveSpeed, 4);
  // The time left is -4 / 8 + 0.5 = 0, so the call logs and leaves the 4 m/s from the first call
  // in place.
  sheep->SetPosition({20, 0, 0});  // 4 m past the end at 8 m/s
  ctrl->SetWolfSpeed();
  EXPECT_FLOAT_EQ(wolf->m_MoveSpeed, 4);
  EXPECT_EQ(LogCount("the wolf keeps its speed"), 1);
}

}  // namespace
