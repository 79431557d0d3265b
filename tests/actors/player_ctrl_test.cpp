// The character controller: steering, jumps, the physics step and the keyboard path.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "actors/NPCCtrl.hpp"
#include "actors/PlayerCtrl.hpp"
#include "engine/scene/Layers.hpp"
#include "engine/scene/Time.hpp"
#include "game/PlayLevel.hpp"
#include "support/spine_fixture.hpp"

namespace {

using spinetest::SpineTest;

// The double-jump flag wins when both are set, so the last row expects 2 and not the unlimited
// count. With neither flag a level still allows one jump.
TEST(PlayLevelRules, JumpCountPerLevelFlags) {
  struct Row {
    bool doubleJump, multiJump;
    int count;
  };
  for (Row r : {Row{false, false, 1}, Row{true, false, 2}, Row{false, true, PlayLevel::kUnlimitedJumps},
                Row{true, true, 2}}) {
    EXPECT_EQ(PlayLevel::JumpCountFor(r.doubleJump, r.multiJump), r.count) << r.doubleJump << r.multiJump;
  }
}

// The two key states alone cannot tell which key came last, so KeyDirection keeps a memory in
// prevL and prevR between calls. In "left then right too" the newer right key takes over at frame
// 1 and keeps the direction while both stay down.
TEST(PlayerKeys, MostRecentDirectionWins) {
  // Each frame: left held, right held, then the direction the frame steers.
  struct Frame {
    bool l, r;
    int dir;
  };
  // The frames of a case form one history and must run in order. In "release right while left
  // held" the same input, left only, gives 0 on the frame right is let go and -1 on the next one.
  // Pressing both in one frame steers left once, then stands still until one key is released.
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      {"left alone", {{true, false, -1}, {true, false, -1}, {false, false, 0}}},
      {"right alone", {{false, true, 1}, {false, true, 1}, {false, false, 0}}},
      {"left then right too", {{true, false, -1}, {true, true, 1}, {true, true, 1}}},
      {"right then left too", {{false, true, 1}, {true, true, -1}, {true, true, -1}}},
      {"release right while left held",
       {{true, false, -1}, {true, true, 1}, {true, false, 0}, {true, false, -1}}},
      {"both in one frame", {{true, true, -1}, {true, true, 0}, {true, true, 0}, {false, true, 1}}},
  };
  for (const Case& c : cases) {
    // Each case starts with fresh memory, both values before the clock's start at 1. Moving these
    // inside the frame loop would wipe the history the expected directions depend on.
    float prevL = -1, prevR = -1;
    float now = 1.f;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      const Frame& f = c.frames[i];
      EXPECT_EQ(PlayerCtrl::KeyDirection(f.l, f.r, now, prevL, prevR), f.dir) << c.name << ", frame " << i;
      now += 1.f / 30;
    }
  }
}

// The probe starts inside the character, so its own collider can turn up among the hits. Ground
// counts whether it comes before or after the character's own hit.
TEST(PlayerGroundProbe, OwnColliderAloneIsNotGround) {
  eng::Node self("Self"), ground("Ground");
  auto hit = [](eng::Node* n) {
    eng::RaycastHit2D h;
    h.node = n;
    return h;
  };
  struct Row {
    std::vector<eng::Node*> hits;
    bool ground;
  };
  const Row rows[] = {
      {{}, false}, {{&self}, false}, {{&ground}, true}, {{&self, &ground}, true}, {{&ground, &self}, true},
  };
  for (const Row& r : rows) {
    // The buffer always holds two entries, while the first argument says how many are filled. In
    // the empty row both entries are blank and the count of 0 must keep them from being read as
    // ground.
    std::vector<eng::RaycastHit2D> buffer(2);
    for (size_t i = 0; i < r.hits.size(); ++i) buffer[i] = hit(r.hits[i]);
    EXPECT_EQ(PlayerCtrlBase::ProbeFindsGround(static_cast<int>(r.hits.size()), buffer, &self), r.ground)
        << r.hits.size() << " hits";
  }
}

class PlayerTest : public SpineTest {
 protected:
  // The ten frames let the sheep land, so tests begin grounded with the jump count refilled. A
  // test that needs the real key path sets isNpc back to false itself.
  void SetUp() override {
    SpineTest::SetUp();
    LoadMainScene();
    LoadTestLevel();
    player->isNpc = true;  // steered by the test, not by the (absent) keyboard
    Frames(10);            // settle on the ground
  }
  // Clears the speed left from before, then runs one frame so that the grounded flag is worked out
  // again at the new height. Gravity acts during that frame, so the body already falls slowly when
  // this returns.
  void PutInAir(float y) {
    player->node()->SetPosition({-5, y, 0});
    Body()->SetVelocity({0, 0});
    Frames(1);
  }
};

TEST_F(PlayerTest, MoveClampsSpeedAndFacesTheWayItMoves) {
  struct Row {
    float speedR, aim, scaleX;
  };
  // The input is clamped to -1..1 and scaled by 8: 0.5 gives 4, while -3 is cut to -1 and gives
  // -8. The rows depend on their order, because a zero input keeps the facing left by the row
  // before: -1 after -3, but 1 after 2.
  const Row rows[] = {{0.5f, 4, 1}, {-3, -8, -1}, {0, 0, -1}, {2, 8, 1}, {0, 0, 1}, {-0.25f, -2, -1}};
  for (Row r : rows) {
    player->Move(r.speedR);
    EXPECT_FLOAT_EQ(player->m_AimSpeed, r.aim) << r.speedR;
    EXPECT_FLOAT_EQ(player->node()->LocalScale().x, r.scaleX) << r.speedR;
  }
  player->node()->SetLocalScale({1.5f, 2, 1});
  player->Move(-1);
  EXPECT_EQ(player->node()->LocalScale(), eng::Vec3(-1, 1, 1)) << "facing overwrites any other scale";

  // The sheep faces left after the last Move(-1). Outside play, Move(1) must neither set a speed
  // nor turn it, so the scale stays at -1.
  for (EGameState s : {EGameState::Menu_Pause, EGameState::Menu_Result, EGameState::Menu_Tip}) {
    ctrl->ChangeGameState(s);
    player->Move(1);
    EXPECT_FLOAT_EQ(player->m_AimSpeed, 0) << EGameStateName(s);
    EXPECT_FLOAT_EQ(player->node()->LocalScale().x, -1) << EGameStateName(s);
  }
  ctrl->ChangeGameState(EGameState::Play);
  // The state is back to Play here, so only the dying flag can be what refuses the move.
  player->isDying = true;
  player->Move(1);
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 0);
  EXPECT_FLOAT_EQ(player->node()->LocalScale().x, -1);
}

// At 8 m/s, half a second covers 4 m; the 0.2 m tolerance leaves room for the step at which the
// speed first takes hold. After Move(0) the body stops within two frames and does not coast.
TEST_F(PlayerTest, WalkingSetsTheBodySpeedOutright) {
  const float x0 = player->node()->Position().x;
  player->Move(1);
  Seconds(0.5);
  EXPECT_NEAR(Body()->Velocity().x, 8, 1e-3);
  EXPECT_NEAR(player->node()->Position().x - x0, 4, 0.2);
  player->Move(0);
  Frames(2);
  EXPECT_NEAR(Body()->Velocity().x, 0, 1e-3);
}

TEST_F(PlayerTest, VerticalSpeedIsCutBackAtEachStep) {
  PutInAir(5);
  for (float vy : {-50.f, 45.f, -12.f, 30.f, -30.f}) {
    Body()->SetVelocity({0, vy});
    // FixedUpdate is called directly, without a physics step, so gravity cannot change the speed
    // between setting and reading it. -50 is cut to -30 and 45 to 30, while -12 passes unchanged.
    player->FixedUpdate();
    EXPECT_FLOAT_EQ(Body()->Velocity().y, std::clamp(vy, -30.f, 30.f)) << vy;
  }
}

// Ground can still be in reach just after take-off, and refilling the count then would hand the
// jump straight back. The grounded flag stays true during the hold; only the refill waits.
TEST_F(PlayerTest, LandingRefillsJumpsOnlyAfterTheHold) {
  ASSERT_TRUE(player->m_IsGrounded);
  player->m_CurrentJumpCount = 2;
  player->m_LastJumpTime = static_cast<float>(eng::Time::Now());
  Frames(1);  // one or two 0.02 s steps, all inside the hold
  EXPECT_TRUE(player->m_IsGrounded);
  EXPECT_EQ(player->m_CurrentJumpCount, 2);
  Frames(3);  // 0.13 s after the jump
  EXPECT_EQ(player->m_CurrentJumpCount, 0);
}

// Walking off a ledge leaves the count at 0, and a jump in the air is refused in that state. After
// a jump from the ground the count is 1, which allows one more in the air up to m_JumpCount.
TEST_F(PlayerTest, AirJumpNeedsAJumpFromTheGroundFirst) {
  ASSERT_EQ(player->m_JumpCount, 2);
  PutInAir(3);
  ASSERT_FALSE(player->m_IsGrounded);
  const float vy = Body()->Velocity().y;
  player->Jump();
  EXPECT_EQ(player->m_CurrentJumpCount, 0) << "off a ledge there is no air jump";
  EXPECT_FLOAT_EQ(Body()->Velocity().y, vy);

  Seconds(1);  // land
  ASSERT_TRUE(player->m_IsGrounded);
  int jumps = 0;
  player->m_OnJump.AddListener([&] { ++jumps; });
  player->Jump();
  // Six frames, about 0.2 s, take the sheep clear of the ground, so the next jump is judged as an
  // air jump.
  Frames(6);
  ASSERT_FALSE(player->m_IsGrounded);
  player->Jump();
  EXPECT_EQ(player->m_CurrentJumpCount, 2);
  // The jump replaces the vertical speed with 18 and does not add to it, so an air jump has the
  // same strength whether the body was rising or falling.
  EXPECT_FLOAT_EQ(Body()->Velocity().y, 18);
  Frames(2);
  // The third jump is refused: the count stays at 2 and m_OnJump does not fire, which leaves two
  // calls in all.
  player->Jump();
  EXPECT_EQ(player->m_CurrentJumpCount, 2);
  EXPECT_EQ(jumps, 2);
}

TEST_F(PlayerTest, ForceJumpIgnoresEveryRule) {
  PutInAir(3);
  player->canControl = false;
  player->isDying = true;
  // Three reasons to refuse are set up at once: no control, dying and a used-up count. Jump leaves
  // the body falling, while ForceJump gets through and does not touch the count.
  player->m_CurrentJumpCount = player->m_JumpCount;
  player->Jump();
  EXPECT_LT(Body()->Velocity().y, 1);
  player->ForceJump();
  EXPECT_FLOAT_EQ(Body()->Velocity().y, 18);
  EXPECT_FLOAT_EQ(Body()->GravityScale(), 6);
  EXPECT_EQ(player->m_CurrentJumpCount, player->m_JumpCount);
}

TEST_F(PlayerTest, JumpRisesUnderLightGravityAndFallsUnderHeavy) {
  const float y0 = player->node()->Position().y;
  player->Jump();
  float peak = y0;
  bool heavyAfterApex = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    peak = std::max(peak, player->node()->Position().y);
    // Rewritten on each falling frame, so the last one sampled decides. The frame on which the
    // speed first turns negative may therefore still show the lighter gravity.
    if (Body()->Velocity().y < 0) heavyAfterApex = Body()->GravityScale() == 12;
  }
  const float g = 9.81f * 6;  // m/s^2 while rising
  // v^2 / 2g is 2.75 m; stepping at 0.02 s ends about 0.18 m lower.
  EXPECT_NEAR(peak - y0, 18 * 18 / (2 * g), 0.25) << "peak " << peak - y0;
  EXPECT_TRUE(heavyAfterApex);
}

TEST_F(PlayerTest, ProbeThatSeesOnlyTheCharacterIsNotGround) {
  const int playerLayer = eng::Layers::FromName("Player");
  // The mask holds one bit per layer. With only the Player bit the probe can hit nothing but the
  // sheep itself; adding the Ground bit below makes the same standing place count as ground.
  player->groundCheckLayer.bits = 1u << playerLayer;
  Frames(1);
  EXPECT_FALSE(player->m_IsGrounded) << "standing on ground the probe sees only its own collider";
  player->groundCheckLayer.bits |= 1u << eng::Layers::FromName("Ground");
  Frames(1);
  EXPECT_TRUE(player->m_IsGrounded);
}

TEST_F(PlayerTest, SheepStandingOnALedgeCanJumpFromIt) {
  // The test level's ground ends at x = 4 (top at y = 0), with low ground 3 m below. The sheep's
  // body is 1.2 m wide: it rests on the ledge until its centre is 0.6 m past the edge.
  constexpr float kEdge = 4.f;
  struct Row {
    float past;  // m from the edge to the sheep's centre
    bool stands;
  };
  const Row rows[] = {{-1.f, true}, {0.f, true}, {0.3f, true}, {0.45f, true}, {0.55f, true}, {0.58f, true},
                      {0.7f, false}};
  for (Row r : rows) {
    // The row before ended in a jump, so the count and the gravity are reset before the sheep is
    // put down 0.02 m above the ledge. A leftover count would spoil the check for exactly 1.
    player->m_CurrentJumpCount = 0;
    player->SwitchGravityScale(false);
    player->node()->SetPosition({kEdge + r.past, 0.02f, 0});
    Body()->SetVelocity({0, 0});
    // At 0.7 m the body's near side is 0.7 - 0.6 = 0.1 m past the edge, so nothing holds it. At
    // 0.58 m a strip of 0.02 m still rests on the ledge, and a single probe at the centre would
    // miss it.
    if (!r.stands) {
      Frames(2);
      EXPECT_LT(player->node()->Position().y, -0.1f) << r.past << ": the body is clear of the ledge and falls";
      EXPECT_FALSE(player->m_IsGrounded) << r.past;
      player->Jump();
      EXPECT_EQ(player->m_CurrentJumpCount, 0) << r.past << ": no jump off thin air";
      continue;
    }
    Frames(10);
    const float y = player->node()->Position().y;
    ASSERT_NEAR(y, 0.f, 0.05f) << r.past << ": the body rests on the ledge";
    EXPECT_TRUE(player->m_IsGrounded) << r.past;
    player->Jump();
    EXPECT_EQ(player->m_CurrentJumpCount, 1) << r.past;
    EXPECT_FLOAT_EQ(Body()->Velocity().y, 18) << r.past;
    Frames(3);
    EXPECT_GT(player->node()->Position().y, 0.5f) << r.past << ": it leaves the ledge upwards";
  }
}

TEST_F(PlayerTest, WallBesideTheSheepIsNoGround) {
  // A wall on the ground layer, touched in mid-air: the probes at the body's sides must not
  // take it for ground, or the sheep could climb it by jumping.
  eng::Node* wall = engine->CreateRoot("Wall");
  wall->SetLayer(eng::Layers::FromName("Ground"));
  wall->SetPosition({-2, 6, 0});
  // The wall's left face is at -2 - 0.5 = -2.5, and the sheep's half width of 0.6 puts its side
  // exactly there at x = -3.1. The wall spans y = 0 to 12, so the sheep stays beside it for the
  // whole fall.
  wall->AddComponent<eng::BoxCollider2D>()->SetSize({1, 12});
  PutInAir(9);
  player->node()->SetPosition({-3.1f, 9, 0});
  for (int i = 0; i < 6; ++i) {  // falls about 2.4 m: far above the ground
    player->Move(1);  // pressed into the wall
    Frames(1);
    EXPECT_FALSE(player->m_IsGrounded) << "frame " << i;
  }
  EXPECT_NEAR(player->node()->Position().x, -3.1f, 0.05f) << "held by the wall";
}

TEST_F(PlayerTest, ControllerButtonsSteerLikeTheKeys) {
  // Hands the steering to the key and controller path, which the fixture had switched off.
  player->isNpc = false;
  struct Step {
    const char* what;
    std::function<void()> act;
    float aim;
  };
  // The steps build on each other: the stick is still pushed right when the left key goes down,
  // which makes the last step a real conflict. A stick at 0.9 gives the full 8 and not 7.2, so it
  // acts as a direction.
  const Step steps[] = {
      {"d-pad left", [&] { input->InjectPadButton(eng::PadButton::DPadLeft, true); }, -8},
      {"d-pad released", [&] { input->InjectPadButton(eng::PadButton::DPadLeft, false); }, 0},
      {"stick right",
       [&] {
         input->InjectPadStick({0.9f, 0});
       },
       8},
      {"key left wins over the stick", [&] { input->InjectKey(eng::Key::Left, true); }, -8},
  };
  for (const Step& s : steps) {
    s.act();
    Frames(1);
    EXPECT_FLOAT_EQ(player->m_AimSpeed, s.aim) << s.what;
  }
  input->InjectKey(eng::Key::Left, false);
  input->InjectPadStick({0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 0) << "letting go stops";
  player->Move(1);  // an on-screen button, held
  Frames(2);
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 8) << "idle keys leave the buttons' steering alone";
  player->Move(0);
  Frames(1);
  // Holding the button keeps the light gravity of 6 during the rise; releasing it switches to 12
  // at once, so a short press gives a lower jump.
  input->InjectPadButton(eng::PadButton::A, true);
  Frames(1);
  EXPECT_EQ(player->m_CurrentJumpCount, 1);
  EXPECT_FLOAT_EQ(Body()->GravityScale(), 6);
  input->InjectPadButton(eng::PadButton::A, false);
  Frames(1);
  EXPECT_FLOAT_EQ(Body()->GravityScale(), 12) << "letting go cuts the rise short";
}

TEST_F(PlayerTest, NpcWalksWhileToldAndOnlyInPlay) {
  eng::Node* wolf = engine->CreateRoot("Wolf");
  wolf->SetPosition({0, 0.05f, 0});
  wolf->SetLayer(eng::Layers::FromName("NPC"));
  wolf->AddComponent<eng::Rigidbody2D>()->SetFixedRotation(true);
  wolf->AddComponent<eng::BoxCollider2D>()->SetOffset({0, 0.5f});
  auto* npc = wolf->AddComponent<NPCCtrl>();
  // Without this mask the wolf's probe would not look at the player's ground layers. The fields
  // are set before the first frame because moveOnStart is acted on when the component starts.
  npc->groundCheckLayer = player->groundCheckLayer;
  npc->moveOnStart = true;
  npc->moveDir = -1;
  Frames(1);
  EXPECT_TRUE(npc->move);
  EXPECT_FLOAT_EQ(npc->m_AimSpeed, -8);
  EXPECT_FLOAT_EQ(wolf->LocalScale().x, -1);
  ctrl->ChangeGameState(EGameState::Menu_Pause);
  Frames(1);
  EXPECT_FLOAT_EQ(npc->m_AimSpeed, 0);
  ctrl->ChangeGameState(EGameState::Play);
  npc->NpcMove(1);
  Frames(1);
  EXPECT_FLOAT_EQ(npc->m_AimSpeed, 8);
  // A leap under way when the game pauses lands where it was going, and the wolf stops there.
  npc->ForceJump();
  Frames(3);
  ASSERT_FALSE(npc->IsGrounded());
  ctrl->ChangeGameState(EGameState::Menu_Pause);
  Frames(1);
  EXPECT_FLOAT_EQ(npc->m_AimSpeed, 8);
  // 45 frames are 1.5 s, enough for the leap to end. The aim speed drops to 0 only on landing, not
  // at the moment of the pause.
  Frames(45);
  EXPECT_TRUE(npc->IsGrounded());
  EXPECT_FLOAT_EQ(npc->m_AimSpeed, 0);
  ctrl->ChangeGameState(EGameState::Play);
  npc->NpcStop();
  Frames(1);
  EXPECT_FALSE(npc->move);
  EXPECT_FLOAT_EQ(npc->m_AimSpeed, 0);
}

// The paused states only suspend the run: autoMove stays set, so returning to Play starts it again
// without a new call. StopMove is what ends it.
TEST_F(PlayerTest, AutoMoveRunsInPlayHoldsWhilePausedAndEndsWhenStopped) {
  PlayLevel* level = ctrl->curPlayLevel.Get();
  level->autoMove = true;
  Frames(1);
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 8);
  for (EGameState paused : {EGameState::Menu_Pause, EGameState::Menu_Tip}) {
    ctrl->ChangeGameState(paused);
    Frames(1);
    EXPECT_FLOAT_EQ(player->m_AimSpeed, 0) << "no run under " << EGameStateName(paused);
    ctrl->ChangeGameState(EGameState::Play);
    Frames(1);
    EXPECT_FLOAT_EQ(player->m_AimSpeed, 8) << "the run resumes after " << EGameStateName(paused);
  }
  // Paused in mid-jump, the sheep lands where the jump was taking it, then holds.
  player->ForceJump();
  Frames(3);
  ASSERT_FALSE(player->IsGrounded());
  ctrl->ChangeGameState(EGameState::Menu_Pause);
  Frames(1);
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 8);
  Frames(45);
  EXPECT_TRUE(player->IsGrounded());
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 0);
  ctrl->ChangeGameState(EGameState::Play);
  // The speed is checked before any frame runs, so the stop takes effect inside the call. The two
  // frames after it show that the automatic run does not set the speed again.
  level->StopMove();
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(player->m_AimSpeed, 0) << "the stop is final for the level";
}

}  // namespace
