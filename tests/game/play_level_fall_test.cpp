// Where a level ends below: the default fall limit from the level's solid ground, what counts as
// ground, and what happens to a sheep or a trick prop that passes it.
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "game/PlayLevel.hpp"
#include "support/events_game_fixture.hpp"

using nlohmann::json;

namespace {

// A block 4 m wide and 2 m high centred at (0, y): its top lies at y + 1.
json Block(const std::string& name, float y, json extra = json::object(), json body = nullptr,
           bool active = true) {
  json collider = {{"type", "BoxCollider2D"}, {"size", {4, 2}}};
  if (extra.is_object()) collider.update(extra);
  json comps = json::array();
  if (!body.is_null()) comps.push_back(body);
  comps.push_back(collider);
  return {{"name", name}, {"active", active}, {"position", {0, y}}, {"components", comps}};
}

class FallTest : public levelfix::GameLevelTest {
 protected:
  // No gravity: the sheep stays wherever a case puts it.
  FallTest() { world->SetGravity({0, 0}); }
  PlayLevel* LoadLevel(json children, json playLevel = json::object()) {
    sheep->SetPosition({0, 5, 0});  // well above every limit
    json pl = {{"type", "PlayLevel"}};
    pl.update(playLevel);
    root = Level({{"name", "LA_Test"}, {"components", {pl}}, {"children", children}});
    Frames(1);  // Start computes the limit
    return Comp<PlayLevel>(root, "");
  }
  eng::Node* root = nullptr;
};

TEST_F(FallTest, DefaultLimitLiesAMetreBelowTheTopOfTheLowestSolidGround) {
  struct Case {
    const char* name;
    json children;
    float limit;  // -inf: no ground, no limit
  };
  const json kinematic = {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}};
  const json dynamic = {{"type", "Rigidbody2D"}};
  const Case cases[] = {
      {"the lower of two floors", {Block("High", 0), Block("Low", -10)}, -10},
      {"a trigger is no ground", {Block("Floor", 0), Block("Zone", -20, {{"isTrigger", true}})}, 0},
      {"a box that falls is no ground", {Block("Floor", 0), Block("Box", -20, {}, dynamic)}, 0},
      {"a platform moved by code is", {Block("Floor", 0), Block("Lift", -6, {}, kinematic)}, -6},
      {"a floor still hidden counts", {Block("Floor", 0), Block("Later", -4, {}, nullptr, false)}, -4},
      {"no ground at all", json::array(), -INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayLevel* level = LoadLevel(c.children);
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->FallLimitY(), c.limit);
    root->Destroy();
    Frames(1);
  }
}

TEST_F(FallTest, ALevelMaySetItsOwnLimit) {
  PlayLevel* level = LoadLevel({Block("Floor", 0)}, {{"fallLimitY", -30}});
  EXPECT_FLOAT_EQ(level->FallLimitY(), -30);
}

TEST_F(FallTest, ASheepBelowTheLimitDiesAndTheLossFollowsOnce) {
  LoadLevel({Block("Floor", 0)});
  sheep->SetPosition({10, 0.2f, 0});  // beside the floor, just above the limit (0)
  Frames(2);
  EXPECT_FALSE(player->isDying);
  sheep->SetPosition({10, -0.2f, 0});
  Frames(1);
  EXPECT_TRUE(player->isDying);
  SoundManager* sound = SoundManager::Instance();
  EXPECT_EQ(sound->PlayCount("Lose"), 1);
  EXPECT_EQ(sound->PlayCount("Failed"), 1);  // the sheep's own loss, which leaves its ghost
  EXPECT_FLOAT_EQ(sheep->GetComponent<eng::Rigidbody2D>()->Velocity().y, player->m_JumpSpeed);  // the hop
  RunFor(0.9);
  EXPECT_EQ(LogCount("game over False"), 0);
  RunFor(0.2);
  EXPECT_EQ(LogCount("game over False"), 1);
  EXPECT_EQ(LogCount("the sheep fell out of the level"), 1);
}

TEST_F(FallTest, NothingFallsOutOfALevelThatIsPausedOrOver) {
  for (EGameState state : {EGameState::Menu_Pause, EGameState::Menu_Result}) {
    SCOPED_TRACE(EGameStateName(state));
    eng::Log::ClearRecent();
    LoadLevel({Block("Floor", 0)});
    gc->gameState = state;
    sheep->SetPosition({0, -5, 0});
    Frames(2);
    EXPECT_FALSE(player->isDying);
    root->Destroy();
    Frames(1);
    gc->gameState = EGameState::Play;
  }
}

TEST_F(FallTest, ATrickPropBelowTheLimitOrPastABorderIsLostAndTheLevelWithIt) {
  eng::Node* left = engine->CreateRoot("LeftBorder");
  eng::Node* right = engine->CreateRoot("RightBorder");
  gc->leftBorder = left;
  gc->rightBorder = right;
  struct Case {
    const char* name;
    eng::Vec3 at;
    bool lost;
    bool bordersFollowTheCamera = false;  // then they bound the view, not the world
  };
  const Case cases[] = {
      {"on the floor", {3, 1.5f, 0}, false},
      {"below the level", {3, -2, 0}, true},
      {"past the right border", {8.5f, 1.5f, 0}, true},
      {"past the left border", {-8.5f, 1.5f, 0}, true},
      {"past a border that follows the camera", {30, 1.5f, 0}, false, true},
      {"below the level, borders following the camera", {3, -2, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Log::ClearRecent();
    gc->ReleaseCurGameLevel();  // a fresh level: no result yet
    sheep->SetActive(true);
    // A game over parks the borders; a load brings them back to the screen's edges.
    for (eng::Node* border : {left, right}) border->SetActive(true);
    left->SetPosition({-8, 0, 0});
    right->SetPosition({8, 0, 0});
    json box = {{"name", "Box"}, {"position", {0, 1.5f}}, {"components", {{{"type", "Rigidbody2D"}}}}};
    LoadLevel({Block("Floor", 0), box}, {{"trickProps", {"Box"}}, {"updateBorderCollider", c.bordersFollowTheCamera}});
    eng::Node* prop = root->Find("Box");
    prop->SetPosition(c.at);
    Frames(2);
    EXPECT_EQ(prop->ActiveSelf(), !c.lost);
    EXPECT_EQ(LogCount("game over False"), c.lost ? 1 : 0);
    EXPECT_EQ(LogCount("Box left the level"), c.lost ? 1 : 0);
    EXPECT_FALSE(player->isDying) << "the sheep itself is fine";
    root->Destroy();
    Frames(1);
  }
}

}  // namespace
