/*
 * Checks the blast in two stages: the push and lift formulas as plain calls, then whole levels
 * loaded from JSON in which an event or a touch sets the blast off. A blast first moves its own
 * node to the given point, waits a moment, and then pushes the bodies in reach. The level tests
 * therefore run frames between the trigger and the velocity checks, and count log lines to tell
 * which stage has been reached. Gravity is off, so the speeds come from the blast alone.
 */
#include <nlohmann/json.hpp>

#include "actors/ExplodeOnClick.hpp"
#include "actors/ExplosionForce.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpriteShatter.hpp"
#include "engine/scene/Node.hpp"
#include "scripting/EventExplode.hpp"
#include "support/events_fixture.hpp"

using eng::Vec2;
using nlohmann::json;

namespace {

// The push is force * (1 - distance / radius), pointing away from the blast. At 2.5 m that is 50 *
// (1 - 0.5) = 25, on the rim it is 0, and at 6 m it is 50 * (1 - 1.2) = -10, a pull. At the centre
// there is no direction to push in, so the result must be zero and not a division by zero.
struct PushCase {
  const char* name;
  Vec2 body;  // blast at the origin, force 50, radius 5
  Vec2 push;
};
// Failure lines name the case, not its bytes.
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class BlastForce : public ::testing::TestWithParam<PushCase> {};

TEST_P(BlastForce, FallsOffWithDistanceAndPullsBeyondTheRadius) {
  const PushCase& c = GetParam();
  Vec2 f = ExplosionForce::BlastForce(c.body, 50, {0, 0}, 5);
  EXPECT_NEAR(f.x, c.push.x, 1e-4);
  EXPECT_NEAR(f.y, c.push.y, 1e-4);
}

// The last argument turns each case's name into part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(Props, BlastForce,
                         ::testing::Values(PushCase{"AtTheCentre", {0, 0}, {0, 0}},
                                           PushCase{"HalfWayRight", {2.5f, 0}, {25, 0}},
                                           PushCase{"Diagonal", {3, 4}, {0, 0}},  // |d| = 5: on the rim
                                           PushCase{"OnTheRim", {0, -5}, {0, 0}},
                                           PushCase{"Near", {-1, 0}, {-40, 0}},
                                           PushCase{"BeyondIsAPull", {6, 0}, {-10, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lift is force * (1 - modifier / radius): a modifier of 1 gives 50 * 0.8 = 40, and one equal
// to the radius gives 0. A modifier of 0 is a case of its own, since the formula would yield the
// full 50.
TEST(BlastUplift, ZeroWithTheDefaultsAndForAZeroModifier) {
  EXPECT_FLOAT_EQ(ExplosionForce::UpliftForce(50, 5, 5), 0);
  EXPECT_FLOAT_EQ(ExplosionForce::UpliftForce(50, 5, 0), 0);
  EXPECT_FLOAT_EQ(ExplosionForce::UpliftForce(50, 5, 1), 40);
}

class BlastLevel : public levelfix::LevelTest {
 protected:
  BlastLevel() { world->SetGravity({0, 0}); }
  // A mass of 1 makes the speed gained equal to force times step time, so expected speeds can be
  // worked out by hand. Without a body the node keeps its collider and is still there for the
  // blast to find.
  static json Body(const std::string& name, Vec2 at, bool withBody = true) {
    json comps = json::array();
    if (withBody) comps.push_back({{"type", "Rigidbody2D"}, {"mass", 1}});
    comps.push_back({{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}});
    return {{"name", name}, {"position", {at.x, at.y}}, {"components", comps}};
  }
};

TEST_F(BlastLevel, PushesBodiesInRangeButNotTheHeroOrShapesWithoutBodies) {
  eng::Node* root =
      Level({{"name", "L"},
             {"children",
              {{{"name", "Blast"}, {"components", {{{"type", "ExplosionForce"}, {"upliftModifer", 1}}}}},
               Body("Crate", {2, 0}),
               Body("hero", {-2, 0}),
               Body("Rock", {0, 2}, false),
               Body("Far", {9, 0}),
               Body("Edge", {6.1f, 0})}}});
  Frames(1);
  // The blast moves to x = 1 at once, so distances count from there: the crate is 1 m away, the
  // hero 3 m and the far body 8 m.
  Comp<ExplosionForce>(root, "Blast")->doExplosion({1, 0, 0});
  EXPECT_FLOAT_EQ(root->Find("Blast")->Position().x, 1);
  EXPECT_EQ(LogCount("waitAndExplode"), 0);  // waits 0.01 s
  Frames(2);
  EXPECT_EQ(LogCount("doExplosion ----------"), 1);
  EXPECT_EQ(LogCount("waitAndExplode"), 1);
  // Only the crate and the edge body are pushed. The hero is well in range and built like the
  // crate, yet left out, and the rock has no body to push. The edge body's near side is at 6.1 -
  // 0.25 - 1 = 4.85 m, inside the radius of 5.
  EXPECT_EQ(LogCount("add force"), 2);
  Vec2 crate = root->Find("Crate")->GetComponent<eng::Rigidbody2D>()->Velocity();
  // 1 m from the blast: 50 * (1 - 1/5) = 40 N to the right, plus 50 * (1 - 1/5) = 40 N up, for
  // one 0.02 s step on 1 kg.
  EXPECT_NEAR(crate.x, 0.8f, 0.05f);
  EXPECT_NEAR(crate.y, 0.8f, 0.05f);
  Vec2 hero = root->Find("hero")->GetComponent<eng::Rigidbody2D>()->Velocity();
  EXPECT_FLOAT_EQ(hero.x, 0);
  // Its centre lies 5.1 m out but its shape reaches in: pulled towards the blast.
  EXPECT_LT(root->Find("Edge")->GetComponent<eng::Rigidbody2D>()->Velocity().x, 0);
  EXPECT_FLOAT_EQ(root->Find("Far")->GetComponent<eng::Rigidbody2D>()->Velocity().x, 0);
}

TEST_F(BlastLevel, ExplodeEventShattersTheObjectAndBlastsAtItsPlace) {
  json shatter = {{"type", "SpriteShatter"},
                  {"fragmentPictures", {"a", "b"}},
                  {"fragmentOffsets", {{-0.25, 0}, {0.25, 0}}},
                  {"fragmentSizes", {{0.5, 1}, {0.5, 1}}}};
  eng::Node* root = Level({{"name", "L"},
                           {"children",
                            {{{"name", "Blast"}, {"components", {{{"type", "ExplosionForce"}}}}},
                             {{"name", "Crate"},
                              {"position", {3, 0}},
                              {"components", {shatter, {{"type", "EventExplode"}, {"ef", "Blast"}}}}},
                             Body("Ball", {4, 0})}}});
  Frames(1);
  auto* ev = Comp<EventExplode>(root, "Crate");
  // The shatter component on the same node is found and prepared at the start, before anything
  // explodes.
  ASSERT_TRUE(ev->_explodable);
  EXPECT_EQ(ev->_explodable->State(), eng::SpriteShatter::EState::Prepared);
  ev->Explode();
  EXPECT_FALSE(root->Find("Crate")->ActiveSelf());
  // The shorter text matches both log lines; the other tests use the longer text with dashes to
  // count the blast's own line alone.
  EXPECT_EQ(LogCount("doExplosion"), 2);  // the blast's line and the event's
  Frames(2);
  // The blast sits on its own node, so it still goes off after the crate has been switched off. It
  // moved to the crate's x = 3, which leaves the ball 1 m to its right.
  EXPECT_FLOAT_EQ(root->Find("Blast")->Position().x, 3);
  EXPECT_GT(root->Find("Ball")->GetComponent<eng::Rigidbody2D>()->Velocity().x, 0.1f);
}

TEST_F(BlastLevel, TouchingTheObjectShattersItAndBlasts) {
  // Screen points are world points here (the gesture service's default), and a 1 x 1 m box
  // around the object is what a touch must hit.
  auto* input = engine->AddSystem<eng::InputSystem>(false);
  json shatter = {{"type", "SpriteShatter"},
                  {"fragmentPictures", {"a"}},
                  {"fragmentOffsets", {{0, 0}}},
                  {"fragmentSizes", {{0.5, 0.5}}}};
  eng::Node* root = Level({{"name", "L"},
                           {"children",
                            {{{"name", "Blast"}, {"components", {{{"type", "ExplosionForce"}}}}},
                             {{"name", "Key"},
                              {"position", {3, 0}},
                              {"components", {shatter, {{"type", "ExplodeOnClick"}, {"ef", "Blast"}}}}}}}});
  Frames(1);
  auto* click = Comp<ExplodeOnClick>(root, "Key");
  ASSERT_TRUE(click->_explodable);
  EXPECT_EQ(click->_explodable->State(), eng::SpriteShatter::EState::Prepared);
  input->InjectTouch(1, eng::TouchPhase::Began, 5, 0);  // beside it: nothing
  Frames(1);
  EXPECT_TRUE(root->Find("Key")->ActiveSelf());
  // The first finger is lifted before the second goes down, so the press is not taken for part of
  // a two-finger touch. The new point lies 0.2 m and 0.1 m from the centre, within the box's half
  // size of 0.5 m.
  input->InjectTouchUp(1);
  input->InjectTouch(2, eng::TouchPhase::Began, 3.2f, 0.1f);
  Frames(1);  // the press counts as the finger goes down
  EXPECT_FALSE(root->Find("Key")->ActiveSelf());
  EXPECT_EQ(LogCount("doExplosion ----------"), 1);
  Frames(1);
  EXPECT_FLOAT_EQ(root->Find("Blast")->Position().x, 3);
}

}  // namespace
