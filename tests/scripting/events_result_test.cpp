#include <nlohmann/json.hpp>

#include "game/PlayLevel.hpp"
#include "scripting/EventGameLevel.hpp"
#include "support/events_game_fixture.hpp"

using nlohmann::json;

namespace {

struct ResultCase {
  const char* name;
  EGameState state;
  bool result;
  bool ends;
};

class LevelResult : public levelfix::GameLevelTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelResult, EndsTheLevelOnlyInPlay) {
  const ResultCase& c = GetParam();
  eng::Node* root =
      Level({{"name", "LA_Test"}, {"components", {{{"type", "PlayLevel"}}, {{"type", "EventGameLevel"}}}}});
  Frames(1);
  auto* level = Comp<PlayLevel>(root, "");
  level->autoMove = true;
  gc->gameState = c.state;
  Comp<EventGameLevel>(root, "")->EventResult(c.result);
  EXPECT_EQ(LogCount(c.result ? "game over True" : "game over False"), c.ends ? 1 : 0);
  EXPECT_EQ(SoundCount("Lose"), c.ends && !c.result ? 1 : 0);
  EXPECT_EQ(level->autoMove, !c.ends);  // the automatic run stops with the result
}

INSTANTIATE_TEST_SUITE_P(Events, LevelResult,
                         ::testing::Values(ResultCase{"WinInPlay", EGameState::Play, true, true},
                                           ResultCase{"LossInPlay", EGameState::Play, false, true},
                                           ResultCase{"Paused", EGameState::Menu_Pause, true, false},
                                           ResultCase{"OnTheResultScreen", EGameState::Menu_Result, true,
                                                      false},
                                           ResultCase{"OnTheHint", EGameState::Menu_Tip, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ResultTest : public levelfix::GameLevelTest {};

TEST_F(ResultTest, ResultWithoutPlayLevelStillEndsTheLevel) {
  eng::Node* root = Level({{"name", "LA_Test"}, {"components", {{{"type", "EventGameLevel"}}}}});
  Frames(1);
  EXPECT_EQ(LogCount("playLevel is null"), 1);
  Comp<EventGameLevel>(root, "")->EventResult(false);
  EXPECT_EQ(LogCount("game over False"), 1);
}

}  // namespace
