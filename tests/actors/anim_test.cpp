/*
 * Checks character animation at three levels: the function that picks a state from a motion, the
 * one-shot FrameAnimation component, and the controllers loaded from data. The first is a plain
 * table with no engine. The second runs a template-built node in an engine, stepping it by small
 * frames and counting OnFinish calls. The third sets the state parameter on an animator and reads
 * back which state it entered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "actors/AnimationRegistration.hpp"
#include "actors/CharacterAnimState.hpp"
#include "actors/FrameAnimation.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Tween.hpp"

using nlohmann::json;

namespace {

TEST(CharacterAnimState, PrecedenceAndThresholds) {
  constexpr int walk = UConst::State_Walking, run = UConst::State_Running;
  struct Case {
    const char* name;
    // The initialisers read, in order: dying, in play, grounded, sideways speed, vertical speed.
    CharacterMotion m;
    int moving;  // the ground-moving state of the character kind
    int expected;
  } cases[] = {
      {"standing", {false, true, true, 0.f, 0.f}, walk, UConst::State_Idle},
      {"walking right", {false, true, true, 8.f, 0.f}, walk, walk},
      {"walking left", {false, true, true, -8.f, 0.f}, walk, walk},
      {"npc running", {false, true, true, -4.f, 0.f}, run, run},
      {"creeping just over", {false, true, true, 0.011f, 0.f}, walk, walk},
      {"creeping just under", {false, true, true, -0.01f, 0.f}, walk, UConst::State_Idle},
      {"grounded ignores vertical speed", {false, true, true, 0.f, 5.f}, walk, UConst::State_Idle},
      {"rising", {false, true, false, 8.f, 0.11f}, walk, UConst::State_JumpLoop},
      {"top of the jump, rising slowly", {false, true, false, 0.f, 0.1f}, walk, UConst::State_Idle},
      {"top of the jump, level", {false, true, false, 8.f, 0.f}, walk, UConst::State_Idle},
      {"top of the jump, sinking slowly", {false, true, false, 0.f, -0.01f}, walk, UConst::State_Idle},
      {"falling", {false, true, false, 0.f, -0.011f}, walk, UConst::State_FallingDown},
      {"paused while walking", {false, false, true, 8.f, 0.f}, walk, UConst::State_Idle},
      {"result screen in the air", {false, false, false, 0.f, -5.f}, walk, UConst::State_Idle},
      {"dying on the ground", {true, true, true, 8.f, 0.f}, walk, UConst::State_Dying},
      {"dying in the air", {true, true, false, 0.f, 9.f}, run, UConst::State_Dying},
      {"dying while paused", {true, false, true, 0.f, 0.f}, walk, UConst::State_Dying},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterAnimState(c.m, c.moving), c.expected) << c.name;
}

class FrameAnimationTest : public ::testing::Test {
 protected:
  // The registry is global, so it is emptied first. Types must be registered before BuildFromJson,
  // which finds components by their "type" string.
  void SetUp() override {
    eng::TypeRegistry::Get().Clear();
    eng::RegisterRenderComponents(eng::TypeRegistry::Get());
    RegisterAnimationComponents(eng::TypeRegistry::Get());
    engine_ = std::make_unique<eng::Engine>();
    const json tmpl = {{"version", 1},
                       {"root",
                        {{"name", "Puff"},
                         {"components",
                          {{{"type", "SpriteRenderer"}},
                           {{"type", "FrameAnimation"},
                            {"spriteR", ""},
                            {"spriteList", {"F0", "F1", "F2", "F3", "F4"}}}}}}}};
    std::vector<std::string> errors;
    auto tree = eng::Templates::BuildFromJson(tmpl, "puff.json", &errors);
    // The message is evaluated only on failure, so a successful build never calls front() on an
    // empty error list.
    ASSERT_NE(tree, nullptr) << errors.front();
    eng::Node* n = engine_->AddRoot(std::move(tree));
    anim_ = n->GetComponent<FrameAnimation>();
    sprite_ = n->GetComponent<eng::SpriteRenderer>();
    anim_->OnFinish.AddListener([this] { ++finished_; });
    engine_->Frame(0.02);
  }
  void TearDown() override {
    // The engine goes first, so its components are destroyed while their types are still
    // registered.
    engine_.reset();
    eng::TypeRegistry::Get().Clear();
  }
  // Runs frames of 0.01 s until `seconds` of game time have passed since the call.
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame count. 0.15 - 0.05 comes out just under 0.1, and
    // plain truncation would run 9 frames where 10 are meant.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine_->Frame(0.01);
  }

  std::unique_ptr<eng::Engine> engine_;
  FrameAnimation* anim_ = nullptr;
  eng::SpriteRenderer* sprite_ = nullptr;
  int finished_ = 0;
};

TEST_F(FrameAnimationTest, FiveFramesAtTheDefaultRateAreGoneAfterSevenTenths) {
  anim_->PlayAnimation();
  EXPECT_EQ(sprite_->picture, "F0");
  struct Step {
    double until;  // s after PlayAnimation
    const char* picture;
  } steps[] = {{0.05, "F0"}, {0.15, "F1"}, {0.25, "F2"}, {0.35, "F3"}, {0.45, "F4"}, {0.55, "F4"}};
  double t = 0;
  // The step times are absolute, so each pass runs just the difference. They fall in the middle of
  // each 0.1 s picture, where a frame of drift changes nothing; at 0.55 s the last picture is
  // still up while it fades.
  for (const Step& s : steps) {
    RunFor(s.until - t);
    t = s.until;
    EXPECT_EQ(sprite_->picture, std::string(s.picture)) << "at " << t << " s";
    EXPECT_EQ(finished_, 0);
  }
  // A quarter into the 0.2 s fade, give or take the frame the fade starts in.
  EXPECT_NEAR(sprite_->opacity, 1.f - eng::ApplyEase(eng::Ease::OutQuad, 0.25f), 0.08f);
  RunFor(0.1);  // 0.65 s
  EXPECT_GT(sprite_->opacity, 0.f);
  EXPECT_EQ(finished_, 0);
  // Five pictures of 0.1 s and a 0.2 s fade end at 0.7 s, so this lands one frame past the end.
  RunFor(0.06);  // 0.71 s
  EXPECT_FLOAT_EQ(sprite_->opacity, 0.f);
  EXPECT_EQ(finished_, 1);
  // One past the last picture's index, 4, which marks the list as played out.
  EXPECT_EQ(anim_->curIndex, 5);

  // It plays once: a second call only repeats the fade and the finish.
  anim_->PlayAnimation();
  EXPECT_EQ(sprite_->picture, "F4");
  // Long enough for the 0.2 s fade but not for the 0.5 s of pictures, so a full replay would fail
  // the next check.
  RunFor(0.21);
  EXPECT_EQ(finished_, 2);
  EXPECT_EQ(anim_->curIndex, 5);
}

// The shipped controllers give every animation state its own clip, under the state's name.
TEST(CharacterControllers, EveryAnimationStateHasItsState) {
  // The bare 6 is a value the controllers must also answer, with Idle.
  const std::pair<int, const char*> names[] = {
      {UConst::State_Idle, "Idle"},
      {UConst::State_Walking, "Walking"},
      {UConst::State_Running, "Running"},
      {UConst::State_JumpLoop, "JumpLoop"},
      {UConst::State_FallingDown, "FallingDown"},
      {UConst::State_Fearing, "Fearing"},
      {6, "Idle"},
      {UConst::State_Dying, "Dying"},
  };
  for (const char* path : {"Anim/Sheep", "Anim/Wolf", "Anim/WolfSleep"}) {
    SCOPED_TRACE(path);
    eng::Engine engine;
    eng::Node* character = engine.CreateRoot("Character");
    character->AddComponent<eng::SpriteRenderer>();
    auto* ani = character->AddComponent<eng::Animator>();
    ani->SetController(eng::AnimController::Load(path));
    for (auto [value, name] : names) {
      // No frame runs between setting the value and reading the state, so the animator must switch
      // at once. One animator goes through the whole list, so each state is entered from the one
      // before it.
      ani->SetInteger(UConst::AniKey_PlayerState, value);
      EXPECT_EQ(ani->CurrentState(), name) << "PlayerState " << value;
    }
  }
}

}  // namespace
