/*
 * Raises wins and losses through EventGameLevel::EventResult and checks what the level makes of
 * them in the game state they arrive in. The parameterized test sends one result per state and
 * then switches to play, which delivers a result that was held. The ResultTest cases send several
 * results to one level, or one result to a level that has no PlayLevel. Outcomes are read from log
 * lines, sound counts and the game controller's fields, and the log counts add up until the log is
 * cleared.
 */
#include <nlohmann/json.hpp>
#include <vector>

#include "game/PlayLevel.hpp"
#include "scripting/EventGameLevel.hpp"
#include "support/events_game_fixture.hpp"

using nlohmann::json;

namespace {

struct ResultCase {
  const char* name;
  EGameState state;
  bool result;
  // True when the result takes effect at once. A result that is only held has false here too; the
  // test tells held from dropped by the state.
  bool ends;
};
// Failure lines name the case, not its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class LevelResult : public levelfix::GameLevelTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(LevelResult, EndsTheLevelInPlayAndHoldsItUnderPauseAndHint) {
  const ResultCase& c = GetParam();
  eng::Node* root =
      Level({{"name", "LA_Test"}, {"components", {{{"type", "PlayLevel"}}, {{"type", "EventGameLevel"}}}}});
  Frames(1);
  auto* level = Comp<PlayLevel>(root, "");
  // Raised by hand so that the result clearing it can be seen.
  level->autoMove = true;
  // Written straight to the field, so the one ChangeGameState call is the later switch to play
  // that delivers a held result.
  gc->gameState = c.state;
  Comp<EventGameLevel>(root, "")->EventResult(c.result);
  EXPECT_EQ(LogCount(c.result ? "game over True" : "game over False"), c.ends ? 1 : 0);
  EXPECT_EQ(SoundCount("Lose"), c.ends && !c.result ? 1 : 0);
  EXPECT_EQ(level->autoMove, !c.ends);  // the automatic run stops with the result
  // Under the pause or hint screen the result waits, and play resuming delivers it once.
  const bool held = c.state == EGameState::Menu_Pause || c.state == EGameState::Menu_Tip;
  EXPECT_EQ(gc->HasHeldResult(), held);
  gc->ChangeGameState(EGameState::Play);
  // The log is not cleared in between, so this count covers both phases. LossInPlay stays at 1 and
  // would read 2 if play resuming delivered it again, OnTheHint goes from 0 to 1, and
  // OnTheResultScreen stays at 0 because its result is dropped.
  EXPECT_EQ(LogCount(c.result ? "game over True" : "game over False"), c.ends || held ? 1 : 0);
  EXPECT_EQ(SoundCount("Lose"), (c.ends || held) && !c.result ? 1 : 0);
  EXPECT_EQ(level->autoMove, !(c.ends || held));
  EXPECT_FALSE(gc->HasHeldResult());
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

// Sequences of results reaching one level; each step names the state it arrives in.
TEST_F(ResultTest, TheFirstResultStandsAndADyingSheepDoesNotWin) {
  struct Step {
    EGameState state;
    bool result;
    bool dying;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // How many times each "game over" line may appear over the whole sequence, the final switch to
    // play included.
    int wins, losses;
    bool won;
  };
  const Case cases[] = {
      {"a loss after a win", {{EGameState::Play, true, false}, {EGameState::Play, false, false}}, 1, 0, true},
      {"a win after a loss", {{EGameState::Play, false, false}, {EGameState::Play, true, false}}, 0, 1, false},
      {"a win by a dying sheep, then its loss",
       {{EGameState::Play, true, true}, {EGameState::Play, false, true}}, 0, 1, false},
      {"a win held under the pause, then a loss",
       {{EGameState::Menu_Pause, true, false}, {EGameState::Menu_Pause, false, false}}, 1, 0, true},
      {"on the result screen", {{EGameState::Menu_Result, true, false}}, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Log::ClearRecent();
    gc->ReleaseCurGameLevel();  // a fresh level: no result yet
    // Set back by hand, so a win in one case cannot pass for the outcome of the next.
    gc->gameResult = false;
    eng::Node* root = Level({{"name", "LA_Test"}, {"components", {{{"type", "EventGameLevel"}}}}});
    Frames(1);
    for (const Step& s : c.steps) {
      gc->gameState = s.state;
      player->isDying = s.dying;
      Comp<EventGameLevel>(root, "")->EventResult(s.result);
    }
    // Delivers what the pause held. With a win and then a loss held, one win is logged and no
    // loss, so the first held result is the one kept.
    gc->ChangeGameState(EGameState::Play);
    EXPECT_EQ(LogCount("game over True"), c.wins);
    EXPECT_EQ(LogCount("game over False"), c.losses);
    EXPECT_EQ(gc->gameResult, c.won);
    root->Destroy();
    Frames(1);
  }
}

TEST_F(ResultTest, ResultWithoutPlayLevelStillEndsTheLevel) {
  eng::Node* root = Level({{"name", "LA_Test"}, {"components", {{{"type", "EventGameLevel"}}}}});
  Frames(1);
  // The missing PlayLevel is reported once, during the first frame, and does not keep the loss
  // below from being logged.
  EXPECT_EQ(LogCount("playLevel is null"), 1);
  Comp<EventGameLevel>(root, "")->EventResult(false);
  EXPECT_EQ(LogCount("game over False"), 1);
}

}  // namespace
