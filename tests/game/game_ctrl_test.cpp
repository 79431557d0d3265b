// The controller: catalogue, progress, state changes, loads and releases, game over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/UConst.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/Prefs.hpp"
#include "game/GameCtrl.hpp"
#include "support/data_dir_fixture.hpp"
#include "support/spine_fixture.hpp"

namespace {

using spinetest::CountingMediator;
using spinetest::SpineTest;

// Tests the controller in two settings. This fixture gives it an otherwise empty engine and fills
// catalogue and progress through the two init calls, so a test sets by hand just the fields its
// case needs: the current level, the state, a mediator. MainSceneTest further down loads the main
// scene instead, for what needs a player, borders and cameras. Progress passes through the static
// preference store and complaints through the static log, so tests read both back and clear the
// recent log before looking for a line.
class GameCtrlTest : public SpineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the next line already uses its engine.
    SpineTest::SetUp();
    ctrl = engine->CreateRoot("GameCtrl")->AddComponent<GameCtrl>();
    ctrl->InitLevelDataBase();
    ctrl->InitPlayerData();
  }
};

TEST_F(GameCtrlTest, CatalogueHoldsEveryLevelInOrderWithItsKeys) {
  ASSERT_EQ(ctrl->GetLevelList(ELevelType::Adventure)->size(), 20u);
  ASSERT_EQ(ctrl->GetLevelList(ELevelType::Vimble)->size(), 5u);
  for (ELevelType type : GameCtrl::CatalogueChapters()) {
    const auto& names = GameCtrl::CatalogueNames(type);
    for (size_t i = 0; i < names.size(); ++i) {
      // Ids count from 1 while the list counts from 0: names[0] is id 1 and the twentieth
      // Adventure name is id 20. That is why 21 and 0 are the ids asked for as misses below.
      const int id = static_cast<int>(i + 1);
      SCOPED_TRACE(names[i]);
      const GameLevelData* d = ctrl->GetGameLevelData(type, id);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->id, id);
      EXPECT_EQ(d->levelType, type);
      EXPECT_EQ(d->levelAssetName, names[i]);
      EXPECT_EQ(d->tip, names[i] + "_T");
      EXPECT_EQ(d->levelDesc, names[i] + "_D");
      // Compares addresses, not contents: the lookup hands out the entry inside the list itself,
      // so entry i must be the one with id i + 1.
      EXPECT_EQ(&(*ctrl->GetLevelList(type))[i], d) << "ids follow the list order";
    }
  }
  EXPECT_EQ(ctrl->GetGameLevelData(ELevelType::Adventure, 21), nullptr);
  EXPECT_EQ(ctrl->GetGameLevelData(ELevelType::Vimble, 0), nullptr);
  EXPECT_EQ(ctrl->GetGameLevelData(ELevelType::None, 1), nullptr);
  // Empties the recent lines so that the message found below can only come from the call on the
  // next line.
  eng::Log::ClearRecent();
  EXPECT_EQ(ctrl->GetLevelList(ELevelType::None), nullptr);
  EXPECT_TRUE(eng::Log::Contains("关卡列表是空的：None"));
}

// A catalogue file is hand-written data: what does not fit is left out with a line naming it,
// and names that would leave the level folder never become entries.
TEST(GameCatalogue, KeepsWhatFitsAndNamesWhatDoesNot) {
  struct Case {
    const char* text;  // nullptr: no catalogue file
    std::vector<std::string> adventure, vimble;
    const char* problem;  // part of the one problem line, or nullptr for none
  };
  // The first row lists Vimble before Adventure, as chapters are found by type and not by
  // position. A repeated chapter is dropped whole, so LR_C never joins LR_B, while a bad name
  // costs only itself: of five entries LA_A and LA_B remain. A level named in two chapters stays
  // with the first.
  const Case cases[] = {
      {R"({"chapters": [{"type": "Vimble", "levels": ["LR_B"]}, {"type": "Adventure", "levels": ["LA_A"]}]})",
       {"LA_A"}, {"LR_B"}, nullptr},
      {nullptr, {}, {}, "GameLevel/catalogue.json: missing"},
      {"{", {}, {}, "GameLevel/catalogue.json: line"},
      {R"({"levels": []})", {}, {}, "needs a list \"chapters\""},
      {R"({"chapters": [{"type": "None", "levels": ["LA_A"]}, {"type": "Vimble", "levels": ["LR_B"]}]})",
       {}, {"LR_B"}, "chapter 1: \"type\" must name a chapter"},
      {R"({"chapters": [{"type": "Vimble", "levels": ["LR_B"]}, {"type": "Vimble", "levels": ["LR_C"]}]})",
       {}, {"LR_B"}, "chapter 2: Vimble is listed twice"},
      {R"({"chapters": [{"type": "Adventure", "levels": ["LA_A", "../LA_A", "", 3, "LA_B"]}]})",
       {"LA_A", "LA_B"}, {}, "\"../LA_A\" is no level name"},
      {R"({"chapters": [{"type": "Adventure", "levels": ["LA_A"]}, {"type": "Vimble", "levels": ["LA_A"]}]})",
       {"LA_A"}, {}, "Vimble: LA_A is listed twice"},
      {R"({"chapters": [{"type": "Adventure"}]})", {}, {}, "chapter 1 (Adventure): needs a list \"levels\""},
  };
  // The process id keeps test processes that run at the same time out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() / ("catalogue-" + std::to_string(::getpid()));
  int n = 0;
  testsupport::ScopedDataDir data;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    const auto folder = dir / std::to_string(n++);  // a new folder: the catalogue is read again
    std::filesystem::create_directories(folder / "GameLevel");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the folder is set and the catalogue read.
    if (c.text) std::ofstream(folder / GameCtrl::kCatalogueFile) << c.text;
    data.Set(folder);
    EXPECT_EQ(GameCtrl::CatalogueNames(ELevelType::Adventure), c.adventure);
    EXPECT_EQ(GameCtrl::CatalogueNames(ELevelType::Vimble), c.vimble);
    const auto& problems = GameCtrl::CatalogueProblems();
    if (!c.problem) {
      EXPECT_TRUE(problems.empty());
    } else {
      // Stops before problems[0] is touched on an empty list. Only the first problem is compared,
      // so a row with several bad names may report more than one.
      ASSERT_GE(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(GameCtrlTest, ProgressOpensLevelsAndChaptersAndNeverGoesDown) {
  struct Step {
    ELevelType type;
    int won;  // 0: no win, only the checks
    int furthest;
    int lastOpen;  // highest open id of that chapter
    bool vimbleOpen;
  };
  // The steps build on each other, so their order matters. Winning 2 after 5 leaves the furthest
  // at 5 and level 6 open. Winning 19 still keeps Vimble closed; winning 20 opens it. The highest
  // open id is the furthest plus one, even where the catalogue ends: after 20, id 21 counts as
  // open although no such level exists.
  const Step steps[] = {
      {ELevelType::Adventure, 0, 0, 1, false},   {ELevelType::Vimble, 0, 0, 1, false},
      {ELevelType::Adventure, 3, 3, 4, false},   {ELevelType::Adventure, 5, 5, 6, false},
      {ELevelType::Adventure, 2, 5, 6, false},   {ELevelType::Adventure, 19, 19, 20, false},
      {ELevelType::Adventure, 20, 20, 21, true}, {ELevelType::Vimble, 1, 1, 2, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(ELevelTypeName(s.type) + " won " + std::to_string(s.won));
    if (s.won) ctrl->UpdateMaxPassLevel(s.type, s.won);
    EXPECT_EQ(ctrl->GetMaxOpenLevel(s.type), s.furthest);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(eng::Prefs::GetInt(UConst::MaxPassLevelKey(static_cast<int>(s.type)), -1),
              s.furthest ? s.furthest : -1)
        << "stored under the chapter's number only once raised";
    // Level and chapter are separate questions: Vimble's level 1 is open from the start, even
    // while the chapter itself is closed.
    EXPECT_TRUE(ctrl->IsLevelOpen(s.type, s.lastOpen));
    EXPECT_FALSE(ctrl->IsLevelOpen(s.type, s.lastOpen + 1));
    EXPECT_EQ(ctrl->IsChapterOpen(ELevelType::Vimble), s.vimbleOpen);
    EXPECT_TRUE(ctrl->IsChapterOpen(ELevelType::Adventure));
    EXPECT_FALSE(ctrl->IsChapterOpen(ELevelType::None));
  }
  // The number in the key is the chapter type's value, 2 for Adventure and 1 for Vimble, so
  // renumbering the enum would lose stored progress.
  EXPECT_EQ(eng::Prefs::GetInt("maxPassLevelId2"), 20);
  EXPECT_EQ(eng::Prefs::GetInt("maxPassLevelId1"), 1);

  // A new run reads the stored progress back.
  GameCtrl* next = engine->CreateRoot("Next")->AddComponent<GameCtrl>();
  // Only the player data is initialised here, so the values checked next can come from the
  // preference store alone.
  next->InitPlayerData();
  EXPECT_EQ(next->GetMaxOpenLevel(ELevelType::Adventure), 20);
  EXPECT_EQ(next->GetMaxOpenLevel(ELevelType::Vimble), 1);
}

namespace {

// Reads the file itself instead of asking Prefs, which would also answer with changes still
// waiting in memory. Parsing without exceptions turns a missing or broken file into a non-object,
// and the empty object returned then lets value() fall back to its default.
nlohmann::json FileValues() {
  std::ifstream in(eng::Prefs::FilePath());
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  return doc.is_object() && doc.contains("values") ? doc["values"] : nlohmann::json::object();
}

}  // namespace

// A win goes to disk at once, even right behind another change that is still waiting for its
// half second; and a win that meets further progress another copy of the game stored keeps it.
TEST_F(GameCtrlTest, AWinIsOnDiskAtOnceAndNeverLowersAnotherCopysProgress) {
  // The controller names the keys whose stored number may only rise. The list is static, so the
  // end of the test empties it again for the tests that follow.
  eng::Prefs::SetGrowingKeys(GameCtrl::GrowingPrefKeys());
  eng::Prefs::SetInt("SoundVexo", 2);  // a quiet spell: written now, the next change waits
  eng::Prefs::SetInt("MusicKey", 2);   // waiting
  ctrl->UpdateMaxPassLevel(ELevelType::Adventure, 3);
  EXPECT_EQ(FileValues().value("maxPassLevelId2", -1), 3);
  // The win's write takes the waiting change along instead of leaving it for later.
  EXPECT_EQ(FileValues().value("MusicKey", -1), 2);

  // Another copy got to 12 meanwhile; this one wins level 4.
  nlohmann::json theirs = {{"version", 1}, {"values", FileValues()}};
  // With 12 on disk and 3 in memory, a plain write of level 4 would set the other copy back by
  // eight levels. Both the file and the controller must end at 12.
  theirs["values"]["maxPassLevelId2"] = 12;
  const std::string tmp = eng::Prefs::FilePath() + ".other";
  std::ofstream(tmp) << theirs.dump();
  // The finished file is renamed over the real one, so a reader meets either the old content or
  // the new, never half of it.
  std::filesystem::rename(tmp, eng::Prefs::FilePath());
  ctrl->UpdateMaxPassLevel(ELevelType::Adventure, 4);
  EXPECT_EQ(FileValues().value("maxPassLevelId2", -1), 12);
  EXPECT_EQ(ctrl->GetMaxOpenLevel(ELevelType::Adventure), 12);
  eng::Prefs::SetGrowingKeys({});
}

TEST_F(GameCtrlTest, InterstitialEveryFourthGameOverAfterTheSecondSkipsAside) {
  auto* mediator = engine->CreateRoot("Ads")->AddComponent<CountingMediator>();
  // No level is loaded in this test, so the current level is filled in by hand before the game
  // overs.
  ctrl->curGameLevelData = *ctrl->GetGameLevelData(ELevelType::Adventure, 1);
  ctrl->curLevelId = 1;
  // 's' a skipped game over, 'n' a counted one; then whether that one showed an interstitial.
  const std::string plays = "nsnnssnnnnsnnn";
  // One entry for each 'n'. The ten counted game overs show an interstitial at the 2nd, 6th and
  // 10th, which makes the three shows checked at the end.
  const std::vector<bool> shownAtCounted = {false, true,  false, false, false,
                                            true,  false, false, false, true};
  size_t counted = 0;
  for (char c : plays) {
    const int before = mediator->interShows;
    const int cdBefore = ctrl->curAdCd;
    // Wins and losses alternate over the counted game overs, so the countdown has to step on both.
    ctrl->GameOver(counted % 2 == 0, c == 's');
    if (c == 's') {
      EXPECT_EQ(mediator->interShows, before);
      EXPECT_EQ(ctrl->curAdCd, cdBefore) << "a skip leaves the countdown";
      continue;
    }
    // Guards the index on the next line if the play string gets more 'n' than the table has
    // entries.
    ASSERT_LT(counted, shownAtCounted.size());
    EXPECT_EQ(mediator->interShows - before, shownAtCounted[counted] ? 1 : 0) << "game over " << counted + 1;
    ++counted;
  }
  EXPECT_EQ(counted, 10u);
  EXPECT_EQ(mediator->interShows, 3);
}

// Leaving by the pause screen with a result waiting: the win was reached, so it counts.
TEST_F(GameCtrlTest, AWinHeldWhenThePlayerLeavesStillCountsALossIsDropped) {
  ctrl->curGameLevelData = GameCtrl::CatalogueEntry(3, ELevelType::Adventure, "LA_Key");
  ctrl->curLevelId = 3;
  // The loss has to come first: it expects progress 0, and the win raises it to 3 for good.
  for (bool result : {false, true}) {
    SCOPED_TRACE(result);
    eng::Log::ClearRecent();
    // A result that arrives in the pause state is held instead of ending the game at once, which
    // the assertion below confirms.
    ctrl->gameState = EGameState::Menu_Pause;
    ctrl->LevelResult(result);
    ASSERT_TRUE(ctrl->HasHeldResult());
    ctrl->ReleaseCurGameLevel();  // the pause screen's main-menu button
    EXPECT_FALSE(ctrl->HasLevelResult());
    // The win is recorded by the release itself, without going through a game over.
    EXPECT_FALSE(eng::Log::Contains("game over"));
    EXPECT_EQ(ctrl->GetMaxOpenLevel(ELevelType::Adventure), result ? 3 : 0);
  }
}

// The player, the screens and the mediator live in layers above the controller; each one missing
// (or a reference to a node without it) is one log line, and the flow goes on.
TEST_F(GameCtrlTest, MissingPlayerScreensAndMediatorAreOneLineEach) {
  // This reference is set but its node has no PlayUI; the other screens stay unset, so both kinds
  // of missing are covered.
  ctrl->playUI = engine->CreateRoot("NotAPanel");
  ctrl->curAdCd = 0;  // the first counted game over asks for an interstitial
  eng::Log::ClearRecent();
  ASSERT_TRUE(ctrl->LoadLevelFile(kTestLevel, nullptr));
  ctrl->GameOver(true, false);
  ctrl->ShowMainUI();
  EXPECT_TRUE(ctrl->curPlayLevel) << "the level loads without them";
  for (const char* line : {"tipUI is not set", "SDKManagerV2 missing: LoadInterAd skipped",
                           "SDKManagerV2 missing: LoadRewardVideo skipped", "GameCtrl: curPlayer is not set",
                           "playUI: /NotAPanel has no PlayUI", "resultUI is not set",
                           "SDKManagerV2 missing: ShowInterAd skipped", "mainUI is not set"})
    EXPECT_TRUE(eng::Log::Contains(line)) << line;
}

TEST_F(GameCtrlTest, StateChangeSetsMenuObjectsOnlyWhenTheStateChanges) {
  eng::Node* bg = engine->CreateRoot("UIBg");
  eng::Node* levelUi = engine->CreateRoot("LevelUI");
  ctrl->uiBgObj = bg;
  ctrl->levelUIObj = levelUi;
  struct Row {
    EGameState to;
    bool bgActive, levelUiActive;
  };
  const Row rows[] = {
      {EGameState::Menu_Main, true, false},    {EGameState::Menu_Chapter, false, true},
      {EGameState::Menu_Level, false, true},   {EGameState::Play, false, false},
      {EGameState::Menu_Pause, false, false},  {EGameState::Menu_Tip, false, false},
      {EGameState::Menu_Result, false, false}, {EGameState::Menu_Main, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(EGameStateName(r.to));
    ctrl->ChangeGameState(r.to);
    EXPECT_EQ(ctrl->GameState(), r.to);
    EXPECT_EQ(bg->ActiveSelf(), r.bgActive);
    EXPECT_EQ(levelUi->ActiveSelf(), r.levelUiActive);
  }
  // The same state again: a line, and the objects stay as someone else left them.
  bg->SetActive(false);
  // Both objects now stand opposite to what Menu_Main sets, so applying the state a second time
  // would show in either check.
  levelUi->SetActive(true);
  eng::Log::ClearRecent();
  ctrl->ChangeGameState(EGameState::Menu_Main);
  EXPECT_TRUE(eng::Log::Contains("当前游戏状态和目标状态相同，不用修改 curGameState: Menu_Main"));
  EXPECT_FALSE(bg->ActiveSelf());
  EXPECT_TRUE(levelUi->ActiveSelf());
}

class MainSceneTest : public SpineTest {
 protected:
  void SetUp() override {
    SpineTest::SetUp();
    LoadMainScene();
  }
};

TEST_F(MainSceneTest, StartLeavesTheRigOffAndThePlayerHidden) {
  EXPECT_EQ(ctrl->levelDataDic.size(), 2u);
  EXPECT_FALSE(ctrl->followCam->IsEnabled());
  EXPECT_FALSE(ctrl->followBrain->IsEnabled());
  EXPECT_FLOAT_EQ(ctrl->followCam->lensOrthoSize, GameCamera::Instance()->cameraSize);
  EXPECT_FALSE(player->node()->ActiveSelf());
  EXPECT_FALSE(ctrl->leftBorder->ActiveSelf());
  EXPECT_EQ(ctrl->curPlayLevel.Get(), nullptr);
}

TEST_F(MainSceneTest, LoadPlacesPlayerBordersAndCameraAndReplacesTheOldLevel) {
  auto* mediator = engine->CreateRoot("Ads")->AddComponent<CountingMediator>();
  // Leftovers from an earlier run, which the load must clear: the jump count goes from 7 to 2 and
  // the dying flag goes off.
  player->m_JumpCount = 7;
  player->isDying = true;
  LoadTestLevel();
  PlayLevel* first = ctrl->curPlayLevel.Get();
  ASSERT_NE(first, nullptr);
  // A handle can still be asked whether the node lives after the second load has destroyed it; the
  // plain pointer must not be followed then.
  eng::Handle<eng::Node> firstNode(first->node());
  EXPECT_EQ(player->m_JumpCount, 2);
  EXPECT_FALSE(player->isDying);
  EXPECT_TRUE(player->node()->ActiveSelf());
  EXPECT_NEAR(player->node()->Position().x, -5, 0.01);
  EXPECT_EQ(ctrl->GameState(), EGameState::Play);
  EXPECT_EQ(mediator->interLoads, 1);
  EXPECT_EQ(mediator->rewardLoads, 1);
  // 5 x 1334 / 750 is about 8.89, so the borders stand at -8.89 and 8.89, right at the sides of
  // the view.
  const float edge = 5.f * 1334.f / 750.f;  // half the view width at size 5, m
  EXPECT_NEAR(ctrl->leftBorder->Position().x, -edge, 1e-3);
  EXPECT_NEAR(ctrl->rightBorder->Position().x, edge, 1e-3);
  EXPECT_TRUE(ctrl->leftBorder->ActiveSelf());
  EXPECT_TRUE(ctrl->rightBorder->ActiveSelf());
  EXPECT_FALSE(ctrl->followCam->IsEnabled()) << "the test level does without the follow camera";

  // Walk away, park the camera elsewhere, then load again: the old level goes first.
  player->node()->SetPosition({3, 0, 0});
  GameCamera::Instance()->curCamera->node()->SetPosition({4, 1, 0});
  LoadTestLevel();
  EXPECT_FALSE(firstNode.IsAlive());
  EXPECT_NE(ctrl->curPlayLevel.Get(), first);
  EXPECT_NEAR(player->node()->Position().x, -5, 0.01);
  EXPECT_EQ(GameCamera::Instance()->curCamera->node()->Position(), ctrl->cameraDefaultPos);
}

TEST_F(MainSceneTest, ReplayStartsTheLevelAgainAndDropsTheControllersDelayedCalls) {
  LoadTestLevel();
  eng::Handle<eng::Node> first(ctrl->curPlayLevel->node());
  bool fired = false;
  // Due after 0.1 s, while the test runs on for 0.3 s: had the call outlived the replay, it would
  // have fired by the check.
  ctrl->Invoke("later", 0.1f, [&] { fired = true; });
  player->node()->SetPosition({2, 0, 0});
  ctrl->ChangeGameState(EGameState::Menu_Result);
  ctrl->Replay();
  Seconds(0.3);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(first.IsAlive());
  ASSERT_NE(ctrl->curPlayLevel.Get(), nullptr);
  EXPECT_NEAR(player->node()->Position().x, -5, 0.01);
  EXPECT_TRUE(ctrl->rightBorder->ActiveSelf());
}

TEST_F(MainSceneTest, RefusedLoadsChangeNothingButTheRequest) {
  LoadTestLevel();
  PlayLevel* level = ctrl->curPlayLevel.Get();
  const eng::Vec3 playerAt = player->node()->Position();
  struct Row {
    ELevelType type;
    int id;
  };
  // Adventure has 20 levels and Vimble 5, so 21 and 6 are each one past the end; 0 lies below the
  // first id, and None has no list. All four rows run against the same loaded level, which must
  // outlast them.
  for (Row r : {Row{ELevelType::Adventure, 21}, Row{ELevelType::Vimble, 6}, Row{ELevelType::None, 1},
                Row{ELevelType::Adventure, 0}}) {
    SCOPED_TRACE(ELevelTypeName(r.type) + " " + std::to_string(r.id));
    bool called = false;
    eng::Log::ClearRecent();
    ctrl->LoadGameLevel(r.type, r.id, [&] { called = true; });
    EXPECT_TRUE(eng::Log::Contains("游戏数据为空，或者游戏正在开发中"));
    EXPECT_FALSE(called);
    // The request is recorded even though it is refused, and the level data is emptied, so these
    // fields no longer describe the level that is still running.
    EXPECT_EQ(ctrl->curLevelId, r.id);
    EXPECT_EQ(ctrl->curLevelType, r.type);
    EXPECT_FALSE(ctrl->curGameLevelData.has_value());
    // Runs a frame so that a removal put off until then would show in the checks below.
    Frames(1);
    EXPECT_EQ(ctrl->curPlayLevel.Get(), level);
    EXPECT_TRUE(player->node()->ActiveSelf());
    EXPECT_NEAR(player->node()->Position().x, playerAt.x, 0.01);
    EXPECT_TRUE(ctrl->rightBorder->ActiveSelf());
  }
}

TEST_F(MainSceneTest, GameOverParksBordersAndReleaseHidesThePlayer) {
  LoadTestLevel();
  ctrl->GameOver(false, false);
  // Parked at 23 on either side, far beyond the 8.89 where a load puts them.
  EXPECT_EQ(ctrl->leftBorder->Position(), eng::Vec3(-23, 0, 0));
  EXPECT_EQ(ctrl->rightBorder->Position(), eng::Vec3(23, 0, 0));
  EXPECT_FALSE(ctrl->leftBorder->ActiveSelf());
  EXPECT_FALSE(ctrl->rightBorder->ActiveSelf());
  EXPECT_FALSE(ctrl->gameResult);

  // The set-parent event of a level may have put the player inside it.
  eng::Handle<eng::Node> levelNode(ctrl->curPlayLevel->node());
  // A child is destroyed along with its parent, so the release must take the player out of the
  // level before the level goes.
  player->node()->SetParent(levelNode.Get(), true);
  ctrl->ReleaseCurGameLevel();
  Frames(1);
  EXPECT_FALSE(levelNode.IsAlive());
  // Stops the test here if the player was lost with the level, as the lines below go through it.
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->node()->ActiveSelf());
  EXPECT_EQ(player->node()->Parent(), engine->SceneRoot());
  EXPECT_EQ(player->node()->Position(), eng::Vec3());
  EXPECT_EQ(ctrl->curPlayLevel.Get(), nullptr);
}

}  // namespace
