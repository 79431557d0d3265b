/*
 * Drives an Animator with a small controller and checks state choice, clip timing, transform keys
 * and the errors for bad data. Setting a parameter picks the first state in list order whose
 * conditions hold; engine frames then advance that state's time, which selects a picture for the
 * SpriteRenderer or a pose for the node. The fixture writes the pictures and a controller file to
 * a temporary data directory and registers the component types. That lets the same controller be
 * parsed directly, named by a template or embedded in one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "support/data_dir_fixture.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Five states over an int, a bool and a float, listed from strongest to weakest.
json Controller() {
  // List order is priority, and Idle comes last without conditions so that some state holds for
  // any parameter values. Bob animates position and scale, Fear only rotation, which lets the
  // tests see channels return to rest when the clip changes.
  return json::parse(R"({
    "version": 1,
    "parameters": {"PlayerState": 0, "Scared": false, "Speed": 0.0},
    "clips": {
      "Idle": {"frames": ["Art/I0", "Art/I1"], "fps": 2},
      "Walk": {"frames": ["Art/W0", "Art/W1", "Art/W2"], "fps": 10},
      "Die":  {"frames": ["Art/D0", "Art/D1"], "fps": 10, "loop": false},
      "Fear": {"keys": [{"t": 0, "rotation": 0}, {"t": 0.5, "rotation": 10}], "loop": false},
      "Bob":  {"keys": [{"t": 0, "position": [0, 0], "scale": [1, 1]}, {"t": 1, "position": [0, 2], "scale": [2, 1]}]}
    },
    "states": [
      {"name": "Dying", "when": {"PlayerState": 7}, "clip": "Die"},
      {"name": "Fearing", "when": {"Scared": true}, "clip": "Fear"},
      {"name": "Walking", "when": {"PlayerState": 1}, "clip": "Walk"},
      {"name": "Hurry", "when": {"PlayerState": 0, "Speed": {"above": 0.5}}, "clip": "Bob"},
      {"name": "Idle", "clip": "Idle"}
    ]})");
}

// Gives each test a Sheep/Body node with a SpriteRenderer and an Animator that already has the
// controller. Files and types must be in place before the components are made and the controller
// is parsed.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sheepish-anim-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    fs::create_directories(dir_ / "Art");
    fs::create_directories(dir_ / "Anim");
    // One small SVG for each picture the controller names, since a clip naming a missing picture
    // is a load error.
    for (const char* name : {"I0", "I1", "W0", "W1", "W2", "D0", "D1"})
      std::ofstream(dir_ / "Art" / (std::string(name) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)";
    std::ofstream(dir_ / "Anim" / "Test.json") << Controller().dump();
    dataDir_.Set(dir_);
    // The registry is process-wide; clearing it before registering keeps types left by other tests
    // from mixing with these.
    eng::TypeRegistry::Get().Clear();
    eng::RegisterRenderComponents(eng::TypeRegistry::Get());
    eng::RegisterAnimComponents(eng::TypeRegistry::Get());
    engine_ = std::make_unique<eng::Engine>();
    body_ = engine_->CreateRoot("Sheep")->CreateChild("Body");
    sprite_ = body_->AddComponent<eng::SpriteRenderer>();
    anim_ = body_->AddComponent<eng::Animator>();
    anim_->SetController(eng::AnimController::Parse(Controller(), "test"));
  }
  void TearDown() override {
    // The engine and its components are destroyed before the registry is cleared and the files are
    // removed.
    engine_.reset();
    eng::TypeRegistry::Get().Clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The default step of 0.05 s is half a picture at 10 fps, so tests can see a picture being held
  // as well as changing.
  void Frames(int n, double dt = 0.05) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

  fs::path dir_;
  testsupport::ScopedDataDir dataDir_;
  std::unique_ptr<eng::Engine> engine_;
  eng::Node* body_ = nullptr;
  eng::SpriteRenderer* sprite_ = nullptr;
  eng::Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, FirstHoldingStateInListOrderIsShown) {
  struct Case {
    int state;
    bool scared;
    float speed;
    const char* shown;
  } cases[] = {
      {0, false, 0.f, "Idle"},  {1, false, 0.f, "Walking"},  {7, false, 0.f, "Dying"},
      {7, true, 0.f, "Dying"},  {1, true, 0.f, "Fearing"},   {0, false, 0.6f, "Hurry"},
      {0, false, 0.5f, "Idle"}, {1, false, 0.9f, "Walking"}, {3, false, 0.9f, "Idle"},
      {4, false, 0.f, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.scared << " " << c.speed);
    // The three setters may pass through other states on the way, so the state is compared only
    // after the last one.
    anim_->SetInteger("PlayerState", c.state);
    anim_->SetBool("Scared", c.scared);
    anim_->SetFloat("Speed", c.speed);
    EXPECT_EQ(anim_->CurrentState(), c.shown) << "a parameter change picks the state at once";
    EXPECT_EQ(anim_->GetInteger("PlayerState"), c.state);
    EXPECT_EQ(anim_->GetBool("Scared"), c.scared);
    EXPECT_FLOAT_EQ(anim_->GetFloat("Speed"), c.speed);
  }
}

TEST_F(AnimatorTest, FramesFollowGameTimeAndRestartOnlyOnAStateChange) {
  Frames(1);
  ASSERT_EQ(anim_->CurrentState(), "Idle");
  anim_->SetInteger("PlayerState", 1);
  EXPECT_EQ(sprite_->picture, "Art/W0") << "a new state shows its first frame in the frame it is entered";
  // Walk runs at 10 fps: at 0.05 s per game frame each picture stays two frames, then it loops.
  const char* expected[] = {"Art/W0", "Art/W1", "Art/W1", "Art/W2", "Art/W2", "Art/W0", "Art/W0", "Art/W1"};
  // The first frame brings the time to 0.05 s, still picture 0; at 0.10 s the index is 1, at 0.20
  // s it is 2, and at 0.30 s it wraps to 0.
  for (const char* picture : expected) {
    Frames(1);
    EXPECT_EQ(sprite_->picture, picture) << "at " << anim_->StateTime() << " s";
  }

  // Another value that picks the same state keeps the clip going.
  const double before = anim_->StateTime();
  // Speed 0.9 would satisfy Hurry's bound, but Hurry also needs PlayerState 0, so Walking stays
  // chosen and its time runs on.
  anim_->SetFloat("Speed", 0.9f);
  Frames(1);
  EXPECT_EQ(anim_->CurrentState(), "Walking");
  EXPECT_NEAR(anim_->StateTime(), before + 0.05, 1e-6);

  anim_->SetInteger("PlayerState", 7);
  EXPECT_EQ(sprite_->picture, "Art/D0");
  // Ten frames make 0.5 s, well past the 0.2 s that two pictures at 10 fps last.
  Frames(10);
  EXPECT_EQ(sprite_->picture, "Art/D1") << "a clip that does not loop holds its last frame";
  // No frame runs between the two calls, yet leaving and returning still resets the time, because
  // each setter picks the state at once.
  anim_->SetInteger("PlayerState", 1);
  anim_->SetInteger("PlayerState", 7);
  EXPECT_EQ(sprite_->picture, "Art/D0") << "re-entering a state restarts it";
  EXPECT_EQ(anim_->StateTime(), 0.0);
}

// Writes the state from its own Update, as the character animation components do.
class StateWriter : public eng::Component {
 public:
  eng::Animator* target = nullptr;
  // A negative value means nothing is written, which lets the first frame run in Idle before the
  // switch.
  int value = -1;
  void Update() override {
    if (value >= 0) target->SetInteger("PlayerState", value);
  }
};

// A state entered in the middle of a frame must end that frame at time 0 whether the Animator has
// already updated or not. Otherwise a clip would start one step further along depending on
// component order.
TEST_F(AnimatorTest, StateEnteredDuringAFrameStartsTheSameWhicheverUpdatesFirst) {
  for (bool writerFirst : {true, false}) {
    SCOPED_TRACE(writerFirst ? "writer updates first" : "animator updates first");
    eng::Node* n = engine_->CreateRoot(writerFirst ? "A" : "B");
    // The order in which components are added to the node sets which of the two updates first.
    StateWriter* writer = writerFirst ? n->AddComponent<StateWriter>() : nullptr;
    auto* s = n->AddComponent<eng::SpriteRenderer>();
    auto* a = n->AddComponent<eng::Animator>();
    if (!writer) writer = n->AddComponent<StateWriter>();
    writer->target = a;
    a->SetController(eng::AnimController::Parse(Controller(), "test"));
    Frames(1);
    writer->value = 1;
    Frames(1);
    EXPECT_EQ(s->picture, "Art/W0");
    EXPECT_EQ(a->StateTime(), 0.0);
    // The writer sets the same value again in both frames, which must not restart the clip; after
    // 0.1 s the second picture is due.
    Frames(2);
    EXPECT_EQ(s->picture, "Art/W1");
  }
}

// Position keys are added to the rest position and scale keys multiply the rest scale. The rest
// pose here is off the origin and mirrored in x, so writing key values directly would fail the
// checks.
TEST_F(AnimatorTest, TransformKeysInterpolateAndLeaveTheRestPoseBehind) {
  body_->SetLocalPosition({0.5f, 0.f, 3.f});
  body_->SetLocalScale({-1.f, 1.f, 1.f});
  // Rest pose is taken at wake-up, so this animator is made afresh on the moved node.
  anim_->Destroy();
  Frames(1);
  anim_ = body_->AddComponent<eng::Animator>();
  anim_->SetController(eng::AnimController::Parse(Controller(), "test"));

  anim_->SetFloat("Speed", 1.f);
  ASSERT_EQ(anim_->CurrentState(), "Hurry");
  // Halfway between the keys, y is 1 and the x scale factor is 1.5, which turns the rest scale of
  // -1 into -1.5.
  Frames(5, 0.1);  // 0.5 s into the 1 s loop
  EXPECT_NEAR(body_->LocalPosition().y, 1.f, 1e-4);
  EXPECT_FLOAT_EQ(body_->LocalPosition().x, 0.5f) << "keys move the node from its rest pose";
  EXPECT_NEAR(body_->LocalScale().x, -1.5f, 1e-4) << "scale keys multiply the rest scale";
  EXPECT_FLOAT_EQ(body_->LocalPosition().z, 3.f) << "depth is not animated";
  // At 0.2 s of the loop, y is 0.2 * 2 = 0.4.
  Frames(7, 0.1);  // 1.2 s: looped to 0.2 s
  EXPECT_NEAR(body_->LocalPosition().y, 0.4f, 1e-4);

  // Fearing is listed ahead of Hurry, so it wins although Speed is still 1. Its clip has only
  // rotation keys, and 1 s of frames runs past the last one at 0.5 s.
  anim_->SetBool("Scared", true);
  Frames(10, 0.1);
  EXPECT_FLOAT_EQ(body_->LocalRotation(), 10.f) << "a clip that does not loop holds its last key";
  EXPECT_FLOAT_EQ(body_->LocalPosition().x, 0.5f) << "channels the old clip moved return to rest";
  EXPECT_FLOAT_EQ(body_->LocalPosition().y, 0.f);
  EXPECT_FLOAT_EQ(body_->LocalScale().x, -1.f);

  // Speed still holds, so this goes back to Hurry. Bob has no rotation keys, so the rotation must
  // be put back to rest at the switch, before another frame runs.
  anim_->SetBool("Scared", false);
  EXPECT_FLOAT_EQ(body_->LocalRotation(), 0.f);
}

// A misspelled name and a setter of the wrong type are both logged and leave the parameters and
// the state as they were.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
  eng::Log::ClearRecent();
  anim_->SetInteger("PlayerSate", 1);
  EXPECT_TRUE(eng::Log::Contains("no parameter 'PlayerSate'"));
  anim_->SetBool("PlayerState", true);
  EXPECT_TRUE(eng::Log::Contains("parameter 'PlayerState' is not a bool"));
  EXPECT_EQ(anim_->GetInteger("PlayerState"), 0);
  EXPECT_EQ(anim_->CurrentState(), "Idle");

  // Only the log is cleared, so silence on the second call shows that the Animator remembers which
  // name it has reported, even when the value differs.
  eng::Log::ClearRecent();
  anim_->SetInteger("PlayerSate", 2);
  EXPECT_TRUE(eng::Log::Recent().empty());
}

// The Animator sits on the root and the SpriteRenderer on a child, so the Animator must find its
// target below its own node. The controller is given here as a path without the .json ending.
TEST_F(AnimatorTest, TemplateNamesAControllerFileAndDrivesASpriteBelow) {
  // nlohmann::json reads a braced list as an object when every element is a pair starting with a
  // string, otherwise as an array. The extra braces around a component or child therefore make a
  // one-element array.
  const json tmpl = {{"version", 1},
                     {"root",
                      {{"name", "Wolf"},
                       {"components", {{{"type", "Animator"}, {"controller", "Anim/Test"}}}},
                       {"children", {{{"name", "Art"}, {"components", {{{"type", "SpriteRenderer"}}}}}}}}}};
  std::vector<std::string> errors;
  auto tree = eng::Templates::BuildFromJson(tmpl, "wolf.json", &errors);
  ASSERT_NE(tree, nullptr) << (errors.empty() ? "" : errors[0]);
  eng::Node* wolf = engine_->AddRoot(std::move(tree));
  auto* a = wolf->GetComponent<eng::Animator>();
  auto* s = wolf->Find("Art")->GetComponent<eng::SpriteRenderer>();
  a->SetInteger("PlayerState", 1);
  // Two frames of 0.05 s reach 0.1 s, the start of Walk's second picture.
  Frames(2);
  EXPECT_EQ(s->picture, "Art/W1");
  EXPECT_EQ(eng::TypeRegistry::Get().Find("Animator")->FindField("state")->show(a), "Walking");
}

// Each case breaks one place in a controller that is otherwise valid, so the single error expected
// must come from that change and must name its path.
TEST_F(AnimatorTest, BadControllerDataIsALoadErrorNamingThePlace) {
  // Copies the controller and sets the value at a JSON pointer. A key that does not exist is
  // added, which is how the unknown key 'fsp' gets in.
  auto with = [](const char* path, json value) {
    json c = Controller();
    c[json::json_pointer(path)] = std::move(value);
    return c;
  };
  // The message is matched as a substring, so a row may give only the part that tells its error
  // apart.
  struct Case {
    const char* name;
    json controller;
    const char* message;
  } cases[] = {
      {"unknown clip key", with("/clips/Walk/fsp", 3), "clips.Walk: unknown key 'fsp'"},
      {"missing picture", with("/clips/Walk/frames/1", "Art/Nope"),
       "clips.Walk.frames[1]: no picture 'Art/Nope'"},
      {"zero rate", with("/clips/Idle/fps", 0), "clips.Idle.fps: must be above 0"},
      // Past float range a rate becomes infinity, and a frame number from it overflows.
      {"rate past float range", with("/clips/Idle/fps", 1e300), "clips.Idle.fps: number out of range"},
      {"rate past any screen", with("/clips/Idle/fps", 5000), "clips.Idle.fps: must be above 0 and at most 1000"},
      {"key time past float range", with("/clips/Bob/keys/1/t", 1e39), "clips.Bob.keys[1].t: number out of range"},
      {"int default out of range", with("/parameters/PlayerState", 3000000000LL), "parameters.PlayerState: int out of range"},
      {"keys going back", with("/clips/Bob/keys/1/t", -1), "clips.Bob.keys[1].t: key times"},
      {"empty clip", with("/clips/Idle", json::object()), "clips.Idle: a clip needs frames or keys"},
      {"unknown state clip", with("/states/0/clip", "Dead"), "states[0].clip: no clip 'Dead'"},
      {"unknown parameter", with("/states/2/when", {{"State", 1}}),
       "states[2].when.State: no parameter 'State'"},
      {"float compared by value", with("/states/3/when/Speed", 0.5), "compare a float parameter with"},
      {"bool compared by size", with("/states/1/when/Scared", {{"above", 0}}), "compared by value"},
      {"int given a bool", with("/states/0/when/PlayerState", true), "expected an int, got boolean"},
      {"no states", with("/states", json::array()), "states: expected a list of states"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Here the controller is embedded as an object instead of named as a file, so the error is
    // placed by template, node and field before the path inside the controller.
    const json tmpl = {
        {"version", 1},
        {"root",
         {{"name", "Sheep"}, {"components", {{{"type", "Animator"}, {"controller", c.controller}}}}}}};
    std::vector<std::string> errors;
    EXPECT_EQ(eng::Templates::BuildFromJson(tmpl, "sheep.json", &errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sheep.json: /Sheep: field 'Animator.controller'"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }

  // For a controller named by path, the error gives the file that was looked for, with the .json
  // ending added.
  std::vector<std::string> errors;
  const json missing = {
      {"version", 1},
      {"root", {{"name", "S"}, {"components", {{{"type", "Animator"}, {"controller", "Anim/None"}}}}}}};
  EXPECT_EQ(eng::Templates::BuildFromJson(missing, "s.json", &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Anim/None.json: no such file"), std::string::npos) << errors[0];
}

}  // namespace
