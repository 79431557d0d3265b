/*
 * Runs whole characters through engine frames and checks that the animation component turns
 * controller fields and game state into the animator's state. The fixture registers the types,
 * sets up a GameCtrl and builds each character as a body with a picture child. A test then writes
 * one motion with Apply, which also runs the frame, and reads the animator or the log. The last
 * test covers the effect that Kill leaves behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/ActorRegistration.hpp"
#include "actors/AnimationRegistration.hpp"
#include "actors/NPCAnim.hpp"
#include "actors/NPCCtrl.hpp"
#include "actors/PlayerAnim.hpp"
#include "actors/PlayerCtrl.hpp"
#include "core/CoreRegistration.hpp"
#include "core/UConst.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "game/GameCtrl.hpp"
#include "game/GameRegistration.hpp"

namespace {

// A character as the scenes build one: the controller on the body, the animator and the
// animation component on the picture child. The controller is switched off so the test owns
// its fields; the body is kinematic so its vertical speed stays as set.
class CharacterAnimTest : public ::testing::Test {
 protected:
  // The types are registered before the engine and its nodes exist.
  void SetUp() override {
    auto& r = eng::TypeRegistry::Get();
    r.Clear();
    eng::RegisterPhysicsComponents(r);
    eng::RegisterRenderComponents(r);
    eng::RegisterAnimComponents(r);
    RegisterCoreComponents(r);
    RegisterGameComponents(r);
    RegisterActorComponents(r);
    RegisterAnimationComponents(r);
    engine_ = std::make_unique<eng::Engine>();
    engine_->AddSystem<eng::PhysicsWorld>();
    game_ = engine_->CreateRoot("GameCtrl")->AddComponent<GameCtrl>();
    // Apply changes gameState on this same object, so it has to be the shared instance for the
    // characters to see the change.
    GameCtrl::SetInstance(game_);
    game_->SetEnabled(false);  // the test sets the game state itself; the menus stay unbuilt
    engine_->Frame(0.02);
  }
  void TearDown() override {
    // Nodes and components are destroyed before their types leave the registry.
    engine_.reset();
    eng::TypeRegistry::Get().Clear();
  }
  // Both returned pointers belong to nodes owned by the engine and stay valid only while those
  // nodes live.
  template <typename Ctrl, typename Anim>
  std::pair<Ctrl*, Anim*> Character(const char* name, const char* controller) {
    eng::Node* body = engine_->CreateRoot(name);
    body->AddComponent<eng::Rigidbody2D>()->SetKinematic(true);
    Ctrl* ctrl = body->AddComponent<Ctrl>();
    ctrl->SetEnabled(false);
    eng::Node* picture = body->CreateChild("Sprite");
    // The renderer and animator are added before the animation component, which is expected to
    // pick up the animator on its own node and the controller on the parent.
    picture->AddComponent<eng::SpriteRenderer>();
    picture->AddComponent<eng::Animator>()->SetController(eng::AnimController::Load(controller));
    return {ctrl, picture->AddComponent<Anim>()};
  }
  // One frame's input: aim goes to m_AimSpeed and vy to the body's vertical velocity, while name
  // only labels failures.
  struct Motion {
    const char* name;
    EGameState game;
    bool dying, grounded;
    float aim, vy;
  };
  void Apply(PlayerCtrlBase* ctrl, const Motion& m) {
    game_->gameState = m.game;
    ctrl->isDying = m.dying;
    ctrl->m_IsGrounded = m.grounded;
    ctrl->m_AimSpeed = m.aim;
    // Sideways velocity stays 0 even in the walking cases, so walking has to come from m_AimSpeed
    // and not from the body's movement.
    ctrl->Rig()->SetVelocity({0, m.vy});
    // Cleared right before the frame, so a log check sees the lines of this frame and none from an
    // earlier case.
    eng::Log::ClearRecent();
    engine_->Frame(0.02);
  }

  std::unique_ptr<eng::Engine> engine_;
  GameCtrl* game_ = nullptr;
};

constexpr EGameState kPlay = EGameState::Play;

// A small rise of 0.05 must show Idle, and dying must win over the result screen, which would
// otherwise give Idle.
TEST_F(CharacterAnimTest, PlayerStateFollowsItsControllerEveryFrame) {
  auto [ctrl, anim] = Character<PlayerCtrl, PlayerAnim>("Player", "Anim/Sheep");
  ASSERT_EQ(anim->MPlayerCtrl(), ctrl) << "the controller is found on the parent";
  ASSERT_EQ(anim->Ani(), anim->node()->GetComponent<eng::Animator>());
  struct Case {
    Motion m;
    int state;
    const char* shown;
  } cases[] = {
      {{"standing", kPlay, false, true, 0, 0}, UConst::State_Idle, "Idle"},
      {{"walking", kPlay, false, true, -8, 0}, UConst::State_Walking, "Walking"},
      {{"rising", kPlay, false, false, 8, 12}, UConst::State_JumpLoop, "JumpLoop"},
      {{"top of the jump", kPlay, false, false, 8, 0.05f}, UConst::State_Idle, "Idle"},
      {{"falling", kPlay, false, false, 0, -6}, UConst::State_FallingDown, "FallingDown"},
      {{"paused mid-walk", EGameState::Menu_Pause, false, true, 8, 0}, UConst::State_Idle, "Idle"},
      {{"dying on the result screen", EGameState::Menu_Result, true, true, 0, 0},
       UConst::State_Dying,
       "Dying"},
      {{"dying in the air", kPlay, true, false, 0, 6}, UConst::State_Dying, "Dying"},
      {{"back to play", kPlay, false, true, 8, 0}, UConst::State_Walking, "Walking"},
  };
  // The cases share one character and run in order, so each also tests the change from the
  // previous state. The last one leaves Dying for Walking, which shows that Dying does not latch.
  for (const Case& c : cases) {
    Apply(ctrl, c.m);
    auto* ani = anim->Ani();
    // The parameter and the state entered are checked apart, so a failure tells a wrong choice of
    // state from a controller that did not follow it.
    EXPECT_EQ(ani->GetInteger(UConst::AniKey_PlayerState), c.state) << c.m.name;
    EXPECT_EQ(ani->CurrentState(), c.shown) << c.m.name;
  }
}

// A line is expected only when the wolf is grounded, in play and not dying: "npc walk" with an aim
// speed, "npc idle" without.
TEST_F(CharacterAnimTest, NpcRunsOnTheGroundAndSaysSoEveryGroundedFrame) {
  auto [ctrl, anim] = Character<NPCCtrl, NPCAnim>("Wolf", "Anim/Wolf");
  ASSERT_EQ(anim->M_NPCCtrl(), ctrl);
  struct Case {
    Motion m;
    int state;
    const char* line;  // nullptr: neither line
  } cases[] = {
      {{"running", kPlay, false, true, 4, 0}, UConst::State_Running, "npc walk"},
      {{"standing", kPlay, false, true, 0, 0}, UConst::State_Idle, "npc idle"},
      {{"in the air", kPlay, false, false, 4, 5}, UConst::State_JumpLoop, nullptr},
      {{"paused", EGameState::Menu_Pause, false, true, 4, 0}, UConst::State_Idle, nullptr},
      {{"dying", kPlay, true, true, 4, 0}, UConst::State_Dying, nullptr},
  };
  for (const Case& c : cases) {
    Apply(ctrl, c.m);
    EXPECT_EQ(anim->Ani()->GetInteger(UConst::AniKey_PlayerState), c.state) << c.m.name;
    // The null test must come first, because building a std::string from a null pointer is
    // undefined. Cases without a line thus expect false from both checks.
    EXPECT_EQ(eng::Log::Contains("npc walk"), c.line && std::string(c.line) == "npc walk") << c.m.name;
    EXPECT_EQ(eng::Log::Contains("npc idle"), c.line && std::string(c.line) == "npc idle") << c.m.name;
  }
}

TEST_F(CharacterAnimTest, KillLeavesTheDeathEffectForTwoSeconds) {
  auto [ctrl, anim] = Character<PlayerCtrl, PlayerAnim>("Player", "Anim/Sheep");
  // Position and rotation are both moved off their defaults, so the checks below show that the
  // effect takes the character's position but not its 30 degree turn.
  ctrl->node()->SetPosition({3, -2, 0});
  ctrl->node()->SetLocalRotation(30);
  anim->Kill();
  EXPECT_EQ(engine_->Find("/SheepGhost"), nullptr) << "no effect without a template";

  anim->deathEffect = "Prefabs/SheepGhost";
  anim->Kill();
  eng::Node* ghost = engine_->Find("/SheepGhost");
  ASSERT_NE(ghost, nullptr);
  // The raw pointer dangles once the effect is destroyed, while the handle can still be tested and
  // then reads false.
  eng::Handle<eng::Node> handle(ghost);
  EXPECT_FLOAT_EQ(ghost->Position().x, 3.f);
  EXPECT_FLOAT_EQ(ghost->Position().y, -2.f);
  EXPECT_FLOAT_EQ(ghost->Rotation(), 0.f);
  for (int i = 0; i < 95; ++i) engine_->Frame(0.02);  // 1.9 s
  EXPECT_TRUE(handle);
  // Ten more frames bring the total to 2.1 s, so the two checks bracket the 2 s lifetime by 0.1 s
  // on either side.
  for (int i = 0; i < 10; ++i) engine_->Frame(0.02);
  EXPECT_FALSE(handle) << "the copy is gone after 2 s";
  EXPECT_TRUE(eng::Handle<eng::Node>(ctrl->node())) << "the character stays";
}

}  // namespace
