// The in-game screens on the main scene's own layout: the states they enter, pause and resume,
// the result's next button, replay and main menu, locked controls, and the hint purchase.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Localization.hpp"
#include "core/SoundManager.hpp"
#include "engine/services/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/spine_fixture.hpp"
#include "ui/PauseUI.hpp"
#include "ui/PlayUI.hpp"
#include "ui/ResultUI.hpp"
#include "ui/TipUI.hpp"
#include "ui/UIManager.hpp"

namespace {

// Drives the in-game panels from the outside: injected touches and pad buttons go in through the
// input system, and the checks read the controller's state, node visibility, label texts and sound
// counts. Helper paths are relative to this node, so a leading "../" reaches sibling groups such
// as the main menu and the fade cover. SetUp finds the panels once; most tests then load a level,
// act, and run frames, because a press needs a frame to be seen. The base fixture switches the
// scene's own mediator off, so a test that needs ads adds one of the mediators below.
constexpr const char* kScreens = "/Main/Canvas/GameScreens";

// A mediator that can show reward videos; it grants the reward only when told to.
class RewardMediator : public spinetest::CountingMediator {
 public:
  // Left false, the request behaves like a video that was not watched to its end: it is counted,
  // but no reward follows.
  bool grant = false;
  int shows = 0;
  // The reward is granted inside this call, so the hint is already unlocked when the click that
  // asked for it returns.
  void ShowRewardVideo(std::function<void()> onReward, bool notUseThanks) override {
    ++shows;
    EXPECT_FALSE(notUseThanks) << "the hint may be paid by a thanks letter";
    if (grant) onReward();
  }
};

// A mediator whose reward comes late: it holds the reward until the test lets it go.
class HoldingMediator : public spinetest::CountingMediator {
 public:
  // Empty until a video has been asked for. Calling an empty std::function throws, so a test
  // asserts that it is set first.
  std::function<void()> held;
  void ShowRewardVideo(std::function<void()> onReward, bool) override { held = std::move(onReward); }
};

class InGameTest : public spinetest::SpineTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because it creates the engine and input that LoadPlayScreens
    // uses, and LoadPlayScreens in turn sets ctrl and play for the lines after it.
    SpineTest::SetUp();
    LoadPlayScreens();
    pause = ctrl->puaseUI->GetComponent<PauseUI>();
    tip = ctrl->tipUI->GetComponent<TipUI>();
    result = ctrl->resultUI->GetComponent<ResultUI>();
    ASSERT_TRUE(play && pause && tip && result);
  }

  // As the level selection does: load, then show the play screen.
  void Load(ELevelType lt, int id) {
    // Loading over a running level replaces it and ends in the Play state, which the looping tests
    // rely on to start each round afresh.
    ctrl->LoadGameLevel(lt, id, [this] { play->Show(); });
    Frames(1);
    ASSERT_TRUE(ctrl->curPlayLevel);
  }

  eng::Node* At(const std::string& rel) {
    eng::Node* n = Find(std::string(kScreens) + "/" + rel);
    // The path goes into the failure text, so a node renamed or moved in the scene is reported by
    // name.
    EXPECT_NE(n, nullptr) << rel;
    return n;
  }
  // Up for the game: a hidden panel's window still shrinking away counts as gone.
  bool Shown(const std::string& rel) {
    eng::Node* n = At(rel);
    // ActiveInHierarchy takes the parents into account, so a button inside a hidden panel counts
    // as not shown even if its own switch is on.
    return n->ActiveInHierarchy() && !BasePanelUI::ClosingOver(n);
  }
  // Aims at the element's centre as laid out now and runs one frame per phase, so a press and its
  // release are never seen in the same frame. A second finger number lets one button be held while
  // another is pressed.
  void Touch(const std::string& rel, eng::TouchPhase phase, int finger = 1) {
    const eng::Vec2 p = At(rel)->GetComponent<eng::RectTransform>()->ScreenCenter();
    input->InjectTouch(finger, phase, p.x, p.y);
    Frames(1);
  }
  // As a player would: once a panel has popped in (presses are caught meanwhile).
  void Click(const std::string& rel) {
    // The wait is capped at 90 frames, 3 seconds at 30 frames a second, so input that stays
    // blocked ends in a failed check and not in an endless loop.
    for (int i = 0; i < 90 && UIManager::Instance() && UIManager::Instance()->IsInputBlocked(); ++i) Frames(1);
    Touch(rel, eng::TouchPhase::Began);
    Touch(rel, eng::TouchPhase::Ended);
  }
  // A running total: take the count before the action and compare the difference.
  static int Played(const char* sound) { return SoundManager::Instance()->PlayCount(sound); }
  static std::string Text(const std::string& key) { return Localization::Instance()->GetString(key); }
  std::string Label(const std::string& rel) { return At(rel)->GetComponent<eng::UIText>()->text; }

  PauseUI* pause = nullptr;
  TipUI* tip = nullptr;
  ResultUI* result = nullptr;
};

TEST_F(InGameTest, EachScreenEntersItsStateOverThePlayScreenAfterTheButtonSound) {
  struct Case {
    const char* what;
    std::function<void()> open;
    int clicks;  // button sounds expected
    EGameState state;
    const char* root;
  };
  const Case cases[] = {
      {"hint button", [this] { Click("Play/Root/Hint"); }, 1, EGameState::Menu_Tip, "Tip/Root"},
      {"pause button", [this] { Click("Play/Root/Pause"); }, 1, EGameState::Menu_Pause, "Pause/Root"},
      {"win", [this] { ctrl->GameOver(true, false); }, 0, EGameState::Menu_Result, "Result/Root"},
      {"loss", [this] { ctrl->GameOver(false, false); }, 0, EGameState::Menu_Result, "Result/Root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(ELevelType::Adventure, 1);
    EXPECT_EQ(ctrl->GameState(), EGameState::Play);
    EXPECT_EQ(Label("Play/Root/LevelId"), Localization::Instance()->GetFormatStringOf("level_id", 2, 1));
    // Taken after the load, so that only sounds made by opening the screen are counted. A win or
    // loss comes from the controller without a button, hence 0.
    const int before = Played("ButtonUI");
    c.open();
    EXPECT_EQ(ctrl->GameState(), c.state);
    EXPECT_TRUE(Shown(c.root));
    EXPECT_TRUE(Shown("Play/Root")) << "the play screen stays under the others";
    EXPECT_EQ(Played("ButtonUI") - before, c.clicks);
    // Switches the root off directly, without the panel's own closing. The game state therefore
    // stays on the menu until the next round's Load brings back Play.
    At(c.root)->SetActive(false);
  }
  // The panels are hidden by now but keep their texts. The loss ran after the win, so the result
  // panel holds the losing line.
  EXPECT_EQ(Label("Pause/Root/Window/Title"), Text("puse_title"));
  EXPECT_EQ(Label("Tip/Root/Window/Title"), Text("tip_title"));
  EXPECT_EQ(Label("Result/Root/Window/Text"), Text("result_lose"));
}

TEST_F(InGameTest, PlayScreenDragsSitDisabledOnTheirElements) {
  const std::pair<const eng::Handle<DraggableWidget>*, const char*> drags[] = {
      {&play->dragTip, "Play/Root/Hint"},         {&play->dragReplay, "Play/Root/Replay"},
      {&play->dragPause, "Play/Root/Pause"},      {&play->dragLevelId, "Play/Root/LevelId"},
      {&play->dragJump, "Play/Root/Normal/Jump"},
  };
  for (const auto& [drag, at] : drags) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(*drag);
    // Comparing nodes catches a drag that exists but is wired to the wrong element.
    EXPECT_EQ((*drag)->node(), At(at));
    EXPECT_FALSE((*drag)->IsEnabled());
  }
}

TEST_F(InGameTest, PauseResumesTheSameLevelByContinueOrBack) {
  for (const char* button : {"Pause/Root/Window/Continue", "Pause/Root/Window/Back"}) {
    SCOPED_TRACE(button);
    Load(ELevelType::Adventure, 1);
    // A handle turns false once its node is destroyed, so it tells the same level apart from a
    // fresh copy of it.
    const eng::Handle<eng::Node> level(ctrl->curPlayLevel->node());
    Click("Play/Root/Pause");
    ASSERT_EQ(ctrl->GameState(), EGameState::Menu_Pause);
    // Calls the player directly, past the walk buttons, so this checks that the movement itself is
    // refused and not merely that the buttons are covered.
    player->Move(1);
    EXPECT_EQ(player->m_AimSpeed, 0) << "nothing walks while paused";
    Click(button);
    EXPECT_EQ(ctrl->GameState(), EGameState::Play);
    EXPECT_FALSE(Shown("Pause/Root"));
    EXPECT_TRUE(Shown("Play/Root"));
    EXPECT_TRUE(level) << "resuming does not reload";
  }
}

// A controller's B and Back do what Escape does: pause in play, resume from the pause screen.
TEST_F(InGameTest, ControllerBackButtonsPauseAndResumeLikeTheBackKey) {
  for (eng::PadButton button : {eng::PadButton::B, eng::PadButton::Back}) {
    SCOPED_TRACE(button == eng::PadButton::B ? "B" : "Back");
    Load(ELevelType::Adventure, 1);
    auto press = [&] {
      input->InjectPadButton(button, true);
      Frames(1);
      input->InjectPadButton(button, false);
      Frames(1);
    };
    press();
    ASSERT_EQ(ctrl->GameState(), EGameState::Menu_Pause);
    press();  // the window is still popping in: the press waits its turn, as a touch would
    EXPECT_EQ(ctrl->GameState(), EGameState::Menu_Pause);
    // Waits the full pop-in time on top of the frames already run, so the next press is certain to
    // fall after the block.
    Seconds(BasePanelUI::kPopSeconds);
    press();
    EXPECT_EQ(ctrl->GameState(), EGameState::Play);
    EXPECT_FALSE(Shown("Pause/Root"));
    press();  // the window is still shrinking away: no pause yet
    EXPECT_EQ(ctrl->GameState(), EGameState::Play);
    Seconds(BasePanelUI::kCloseSeconds);
    // Shown already reports false while the window shrinks. ActiveSelf checks that the root is
    // really switched off at the end.
    EXPECT_FALSE(At("Pause/Root")->ActiveSelf());
  }
}

TEST_F(InGameTest, PauseSoundButtonSwitchesEffectsAndMusicTogether) {
  Load(ELevelType::Adventure, 1);
  Click("Play/Root/Pause");
  SoundManager* sound = SoundManager::Instance();
  // Both settings start on in the fixture's fresh preference store, so the first click switches
  // them off.
  for (bool on : {false, true, false}) {
    SCOPED_TRACE(on);
    Click("Pause/Root/Window/Sound");
    EXPECT_EQ(sound->soundOpen, on);
    EXPECT_EQ(sound->musicOpen, on);
    EXPECT_EQ(Shown("Pause/Root/Window/Sound/On"), on);
    EXPECT_EQ(Shown("Pause/Root/Window/Sound/Off"), !on);
  }
}

TEST_F(InGameTest, NextButtonOnlyAfterAWinWithALevelAfterIt) {
  struct Case {
    ELevelType type;
    int id;
    bool won;
    bool next;
  };
  // The last level of each chapter has nothing after it; a loss offers no next either. (A next
  // level not built yet is played on a data copy: harness/on_copy/level_coming_soon.script.)
  const Case cases[] = {
      {ELevelType::Adventure, 1, true, true},   {ELevelType::Adventure, 20, true, false},
      {ELevelType::Vimble, 5, true, false},     {ELevelType::Adventure, 1, false, false},
      {ELevelType::Adventure, 20, false, false}, {ELevelType::Adventure, 1, true, true},
  };
  // Horizontal place of a result button, measured from its anchor, for checking the row's spacing.
  auto x = [this](const char* button) {
    return At(std::string("Result/Root/Window/") + button)->GetComponent<eng::RectTransform>()->anchoredPosition.x;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ELevelTypeName(c.type) + " " + std::to_string(c.id) + (c.won ? " won" : " lost"));
    // No level is loaded here: the controller is only told which level is current, which lets the
    // last level of a chapter be tested without playing it.
    ctrl->curGameLevelData = *ctrl->GetGameLevelData(c.type, c.id);
    ctrl->curLevelId = c.id;
    // Back to the "no next level" values, so that the 2 left by winning Adventure 1 cannot pass
    // for the outcome of a later case.
    result->nextLevelId = -1;
    result->nextLevelType = ELevelType::None;
    const int cheers = Played("Sheep1");
    ctrl->GameOver(c.won, true);
    EXPECT_EQ(ctrl->GameState(), EGameState::Menu_Result);
    EXPECT_EQ(Label("Result/Root/Window/Text"), Text(c.won ? "result_win" : "result_lose"));
    EXPECT_EQ(result->levelResult, c.won);
    EXPECT_EQ(Shown("Result/Root/Window/Next"), c.next);
    // Winning Adventure 1 gives 2. Winning Adventure 20 or losing any level leaves -1.
    EXPECT_EQ(result->nextLevelId, c.next ? c.id + 1 : -1);
    EXPECT_EQ(result->nextLevelType, c.next ? c.type : ELevelType::None);
    EXPECT_EQ(Played("Sheep1") - cheers, c.won ? 1 : 0);
    // The row stays centred in the window, one layout step (180) between buttons.
    EXPECT_FLOAT_EQ(x("Home") - x("Replay"), 180.f);
    // Three buttons stand at -180, 0 and 180. With Next hidden the other two close up to -90 and
    // 90, so the row must be laid out again whenever Next comes or goes.
    if (c.next) {
      EXPECT_FLOAT_EQ(x("Home"), 0.f);
      EXPECT_FLOAT_EQ(x("Next") - x("Home"), 180.f);
    } else {
      EXPECT_FLOAT_EQ(x("Replay") + x("Home"), 0.f);
    }
    // Hiding the panel is paired with setting the state by hand, as this loop has no Load to bring
    // back Play.
    result->Hide();
    ctrl->ChangeGameState(EGameState::Play);
  }
}

TEST_F(InGameTest, ReplayReloadsUnderTheFadeAndMainMenuReleasesAtOnce) {
  struct Case {
    const char* what;
    // Brings up the screen that holds the button. Empty when the button is on the play screen
    // itself.
    std::function<void()> before;
    const char* button;
    bool reload;  // else released
  };
  const Case cases[] = {
      {"play replay", nullptr, "Play/Root/Replay", true},
      {"result replay", [this] { ctrl->GameOver(false, true); }, "Result/Root/Window/Replay", true},
      {"result main menu", [this] { ctrl->GameOver(true, true); }, "Result/Root/Window/Home", false},
      {"pause main menu", [this] { Click("Play/Root/Pause"); }, "Pause/Root/Window/Home", false},
      // A game over that comes while the pause or hint screen is up closes it.
      {"result over the pause, replay",
       [this] {
         Click("Play/Root/Pause");
         ctrl->GameOver(false, true);
       },
       "Result/Root/Window/Replay", true},
      {"result over the hint, main menu",
       [this] {
         Click("Play/Root/Hint");
         ctrl->GameOver(true, true);
       },
       "Result/Root/Window/Home", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(ELevelType::Adventure, 1);
    const eng::Handle<eng::Node> level(ctrl->curPlayLevel->node());
    if (c.before) c.before();
    Click(c.button);
    if (c.reload) {
      EXPECT_TRUE(level) << "the reload waits for the fade's midpoint";
      // The click took two frames, about 0.07 s, so the old level was still there. These 18 frames
      // carry the fade past its midpoint, and the second wait of 0.6 s below carries it to its
      // end.
      Seconds(0.6);
      EXPECT_FALSE(level);
      ASSERT_TRUE(ctrl->curPlayLevel);
      EXPECT_EQ(ctrl->curPlayLevel->node()->Name(), "LA_1");
      EXPECT_EQ(ctrl->GameState(), EGameState::Play);
      EXPECT_TRUE(Shown("Play/Root"));
      EXPECT_TRUE(player->node()->ActiveSelf());
      Seconds(0.6);
      EXPECT_FALSE(Shown("../ServicePanels/Mask/Cover"));
    } else {
      // No fade on this path: one frame after the click is enough for the level to be gone.
      Frames(1);
      EXPECT_FALSE(level);
      EXPECT_FALSE(ctrl->curPlayLevel);
      EXPECT_FALSE(Shown("Play/Root"));
      EXPECT_FALSE(player->node()->ActiveSelf());
      EXPECT_EQ(ctrl->GameState(), EGameState::Menu_Main);
      EXPECT_TRUE(Shown("../MenuScreens/MainMenu/Root"));
    }
    // Holds for both outcomes, and matters most where the result came up over the pause or hint
    // screen, as two panels had to close.
    EXPECT_FALSE(Shown("Result/Root"));
    EXPECT_FALSE(Shown("Pause/Root"));
    EXPECT_FALSE(Shown("Tip/Root"));
  }
}

TEST_F(InGameTest, LockedControlsShowLocksAndNeitherWalkNorJump) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "unlocked" : "locked");
    Load(ELevelType::Adventure, 1);
    play->CtrlBtn(enabled);
    Seconds(0.3);  // settle on the ground
    for (const char* control : {"WalkLeft", "WalkRight", "Jump"}) {
      const std::string at = std::string("Play/Root/Normal/") + control;
      EXPECT_EQ(Shown(at + "/Lock"), !enabled) << control;
      EXPECT_EQ(Shown(at + "/Arrow"), enabled) << control;
    }
    // Measured in each round after settling, so falling or an earlier round's walk does not count.
    const float x0 = player->node()->Position().x;
    Touch("Play/Root/Normal/WalkRight", eng::TouchPhase::Began);
    Seconds(0.3);
    // Finger 2 jumps while finger 1 still holds the walk button.
    Touch("Play/Root/Normal/Jump", eng::TouchPhase::Began, 2);
    Frames(2);
    // Read within a few frames of the press, while a jump is still rising. The comparison works
    // both ways: above 1 when unlocked, not above 1 when locked.
    EXPECT_EQ(Body()->Velocity().y > 1, enabled) << "jump";
    Touch("Play/Root/Normal/Jump", eng::TouchPhase::Ended, 2);
    Touch("Play/Root/Normal/WalkRight", eng::TouchPhase::Ended);
    EXPECT_EQ(player->node()->Position().x - x0 > 1, enabled) << "walk";
    // The check above would accept a slow creep or a step to the left, so a locked player must
    // also stay within 0.01 of the start.
    if (!enabled) {
      EXPECT_NEAR(player->node()->Position().x, x0, 0.01);
    }
  }
}

TEST_F(InGameTest, AWalkHeldWhenTheLevelEndsDoesNotCarryIntoTheNext) {
  Load(ELevelType::Adventure, 1);
  Seconds(0.3);
  // This finger is never lifted, so the button gets no release of its own and the level change has
  // to clear the press.
  Touch("Play/Root/Normal/WalkRight", eng::TouchPhase::Began);
  Seconds(0.3);
  ASSERT_GT(player->m_AimSpeed, 0);
  Load(ELevelType::Adventure, 2);
  EXPECT_FALSE(play->rightBtnPress->IsPress());
  const float x0 = player->node()->Position().x;
  Seconds(0.5);
  EXPECT_NEAR(player->node()->Position().x, x0, 0.05);
}

TEST_F(InGameTest, HintUnlocksOnlyOnAnEarnedRewardAndOnlyForOneLoad) {
  struct Case {
    const char* what;
    bool mediator;
    bool grant;
  };
  const Case cases[] = {{"no mediator", false, false}, {"video not finished", true, false}, {"reward", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stays null in the round without a mediator, so each later use is guarded.
    RewardMediator* ads = nullptr;
    if (c.mediator) {
      ads = engine->CreateRoot("Ads")->AddComponent<RewardMediator>();
      ads->grant = c.grant;
    }
    Load(ELevelType::Adventure, 1);
    Click("Play/Root/Hint");
    EXPECT_FALSE(Shown("Tip/Root/Window/Skip")) << "hidden at set-up";
    EXPECT_TRUE(Shown("Tip/Root/Window/GetTip"));
    EXPECT_EQ(Label("Tip/Root/Window/Content"), Text("get_tip_content"));
    EXPECT_EQ(Label("Tip/Root/Window/GetTip/Label"), Text("btn_getTip"));
    // Cleared after the hint screen is open, so the message looked for below can only come from
    // this click.
    eng::Log::ClearRecent();
    // Videos may have been requested before this point. Only a request made after the reward
    // should count.
    const int loads = ads ? ads->rewardLoads : 0;
    Click("Tip/Root/Window/GetTip");
    EXPECT_EQ(eng::Log::Contains("SDKManagerV2 missing: ShowRewardVideo skipped"), !c.mediator);
    EXPECT_EQ(tip->isGetTip, c.grant);
    EXPECT_EQ(Shown("Tip/Root/Window/GetTip"), !c.grant);
    EXPECT_EQ(Label("Tip/Root/Window/Content"),
              c.grant ? Text("LA_1_T") : Text("get_tip_content"))
        << "no skip line: the skip button is not offered";
    if (ads) {
      EXPECT_EQ(ads->shows, 1);
      EXPECT_EQ(ads->rewardLoads - loads, c.grant ? 1 : 0) << "the next video is prepared after a reward";
    }
    Click("Tip/Root/Window/Back");
    EXPECT_EQ(ctrl->GameState(), EGameState::Play);
    EXPECT_FALSE(Shown("Tip/Root"));

    // A replay is a new attempt: the hint is for sale again.
    ctrl->Replay();
    // One frame is enough here, as the replay was called on the controller and not through the
    // button with its fade.
    Frames(1);
    Click("Play/Root/Hint");
    EXPECT_FALSE(tip->isGetTip);
    EXPECT_TRUE(Shown("Tip/Root/Window/GetTip"));
    tip->Hide();
    // The next round must find no mediator but its own, and the frame that follows lets the
    // removal finish before it starts.
    if (ads) ads->node()->Destroy();
    Frames(1);
  }
}

// The reward of a clip started before a replay lands after it: it belongs to the old attempt and
// leaves the new one's hint locked.
TEST_F(InGameTest, ARewardThatArrivesAfterAReplayLeavesTheNewHintLocked) {
  auto* ads = engine->CreateRoot("Ads")->AddComponent<HoldingMediator>();
  Load(ELevelType::Adventure, 1);
  Click("Play/Root/Hint");
  Click("Tip/Root/Window/GetTip");
  ASSERT_TRUE(ads->held);
  Click("Tip/Root/Window/Back");
  ctrl->Replay();
  Frames(1);
  // The clip pays out when the new attempt is already running. A callback that simply set the
  // unlocked flag would fail the checks below.
  ads->held();
  Click("Play/Root/Hint");
  EXPECT_FALSE(tip->isGetTip);
  EXPECT_TRUE(Shown("Tip/Root/Window/GetTip"));
  EXPECT_EQ(Label("Tip/Root/Window/Content"), Text("get_tip_content"));
}

TEST_F(InGameTest, SheepFlyReplayRaisesItsOwnEventInsteadOfReloading) {
  engine->CreateRoot("Ads")->AddComponent<RewardMediator>()->grant = true;
  Load(ELevelType::Adventure, 1);
  // Only the name in the level data changes, after loading, so the node in play is still the
  // ordinary Adventure 1 level.
  ctrl->curGameLevelData->levelAssetName = "LA_SheepFly";
  Click("Play/Root/Hint");
  Click("Tip/Root/Window/GetTip");
  Click("Tip/Root/Window/Back");
  ASSERT_TRUE(tip->isGetTip);
  int raised = 0;
  play->replaySpecialEvent.AddListener([&raised] { ++raised; }, play);
  const eng::Handle<eng::Node> level(ctrl->curPlayLevel->node());
  Click("Play/Root/Replay");
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Shown("../ServicePanels/Mask/Cover")) << "the fade still runs";
  // Covers the whole fade, both halves of 0.6 s, so a reload at the midpoint would have destroyed
  // the level by now.
  Seconds(1.2);
  EXPECT_TRUE(level);
  // Unlike an ordinary replay, which puts the hint up for sale again, this one keeps the bought
  // hint.
  EXPECT_TRUE(tip->isGetTip);
  EXPECT_EQ(ctrl->GameState(), EGameState::Play);
}

}  // namespace
