// Shapes and bodies the physics library cannot take abort inside it; they are refused at load
// with the file and node, or when the body is made if only the world transform shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/services/Log.hpp"

using namespace eng;
using nlohmann::json;

namespace {

// Each test gets a fresh engine and physics world, while the type registry and the recent log are
// reached through process-wide calls and need care in SetUp.
class HostileShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a single test, so the components are registered just once, with
    // BoxCollider2D standing for the whole set.
    if (!TypeRegistry::Get().Find("BoxCollider2D")) RegisterPhysicsComponents(TypeRegistry::Get());
    // Tests look for messages with Log::Contains; without this, a line logged by an earlier test
    // could satisfy them.
    Log::ClearRecent();
  }
  // A level: a Holder node with the given keys (and components) under the root.
  static json Level(const std::string& holder) {
    // The text is spliced in as it is between the brackets of the children list, so one argument
    // may hold several nodes separated by commas, as the later tests do.
    return json::parse(R"({"version": 1, "root": {"name": "Level", "children": [)" + holder + "]}}");
  }
  Engine engine;
  // Must stay declared after engine: members are initialised in declaration order, and this
  // initialiser calls into it.
  PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
};

// Sizes are judged after the node's scale: Squashed is 1 high times 0.002, as thin as Thin. Huge
// is 1e30 wide around its centre, so it reaches -5e29 sideways and -0.5 down. The 3e38 values
// still fit a float, whose maximum is about 3.4e38, so they arrive finite and a range check has to
// catch them.
TEST_F(HostileShapesTest, RefusedAtLoadNamingFileNodeAndReason) {
  struct Case {
    const char* holder;
    // Only the start of the expected message; what follows it is left open.
    const char* error;
  } cases[] = {
      {R"({"name": "Thin", "components": [{"type": "BoxCollider2D", "size": [16, 0.002]}]})",
       "hostile.json: /Level/Thin: field 'BoxCollider2D': the shape is too thin for the physics"},
      {R"({"name": "Squashed", "scale": [1, 0.002], "components": [{"type": "BoxCollider2D", "size": [16, 1]}]})",
       "hostile.json: /Level/Squashed: field 'BoxCollider2D': the shape is too thin for the physics"},
      {R"({"name": "Far", "position": [3e38, 0], "components": [{"type": "BoxCollider2D"}]})",
       "hostile.json: /Level/Far: field 'BoxCollider2D': the shape sits on a body that reaches (3e+38, 0)"},
      {R"({"name": "Huge", "components": [{"type": "BoxCollider2D", "size": [1e30, 1]}]})",
       "hostile.json: /Level/Huge: field 'BoxCollider2D': the shape reaches (-5e+29, -0.5), beyond the physics range"},
      {R"({"name": "Body", "position": [3e38, 0], "components": [{"type": "Rigidbody2D"}]})",
       "hostile.json: /Level/Body: field 'Rigidbody2D': the body sits beyond the physics range"},
      {R"({"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 3e38}]})",
       "hostile.json: /Level/Ball: field 'CircleCollider2D': the shape reaches (3e+38, 3e+38)"},
      {R"({"name": "Dot", "components": [{"type": "CircleCollider2D", "radius": 0.001}]})",
       "hostile.json: /Level/Dot: field 'CircleCollider2D': the shape radius 0.001 m is below the physics' 0.0025 m"},
      {R"({"name": "Line", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 1e-6], [2, 0], [3, 1e-6]]}]})",
       "hostile.json: /Level/Line: field 'PolygonCollider2D': the shape has too little area for the physics"},
      {R"({"name": "Heavy", "components": [{"type": "BoxCollider2D", "density": -1}]})",
       "hostile.json: /Level/Heavy: field 'BoxCollider2D.density': -1 kg/m2 is below 0 kg/m2"},
      {R"({"name": "Damped", "components": [{"type": "Rigidbody2D", "linearDamping": -1}]})",
       "hostile.json: /Level/Damped: field 'Rigidbody2D.linearDamping': -1 is below 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    std::vector<std::string> errors;
    EXPECT_EQ(Templates::BuildFromJson(Level(c.holder), "hostile.json", &errors), nullptr);
    // Exactly one error per case, and a stop here before errors[0] is read from an empty list.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
  }
}

// The accepted side of the limits: a radius of 0.003 passes where the minimum is 0.0025, and a
// height of 0.006 passes where 0.002 is refused.
TEST_F(HostileShapesTest, ShapesAtTheLimitsStillLoadAndCollide) {
  std::vector<std::string> errors;
  auto level = Templates::BuildFromJson(Level(R"({"name": "Plank", "position": [65000, 0],
      "components": [{"type": "BoxCollider2D", "size": [16, 0.006]}]},
      {"name": "Pebble", "components": [{"type": "CircleCollider2D", "radius": 0.003}]})"),
                                        "edge.json", &errors);
  ASSERT_NE(level, nullptr) << errors[0];
  engine.AddRoot(std::move(level));
  engine.Frame(0.02);
  // Neither node has a Rigidbody2D, so a collider alone also counts as a body.
  EXPECT_EQ(world->BodyCount(), 2u);
  EXPECT_TRUE(world->OverlapPoint({65000, 0}));
}

TEST_F(HostileShapesTest, OnlyTheWorldTransformShowsItWhenTheBodyIsMade) {
  std::vector<std::string> errors;
  auto level = Templates::BuildFromJson(Level(R"({"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [16, 1]}]},
      {"name": "Crate", "position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})"),
                                        "level.json", &errors);
  ASSERT_NE(level, nullptr) << errors[0];
  Node* squash = engine.CreateRoot("Squash");
  // Floor loads at a height of 1, which is fine by itself; under this parent it becomes 0.002 in
  // the world. The scale is set before the first frame, when the bodies are made.
  squash->SetLocalScale({1, 0.002f, 1});
  squash->AddChild(std::move(level));
  engine.Frame(0.02);
  EXPECT_TRUE(Log::Contains("physics: shape on /Squash/Level/Floor is too thin for the physics"));
  EXPECT_FALSE(world->OverlapPoint({0, 0}));

  Node* far = engine.CreateRoot("Far");
  // Built in code, this node never passes the load checks, so the refusal has to come when its
  // body is made.
  far->SetPosition({3e38f, 0, 0});
  far->AddComponent<Rigidbody2D>();
  far->AddComponent<BoxCollider2D>();
  engine.Frame(0.02);
  // The message is matched in two parts, leaving the printed coordinates between them open.
  EXPECT_TRUE(Log::Contains("physics: body on /Far at ("));
  EXPECT_TRUE(Log::Contains("no body made"));

  // A body that code throws out of range stays where it was.
  Node* crate = engine.Find("/Squash/Level/Crate");
  ASSERT_NE(crate, nullptr);
  crate->SetPosition({3e38f, 0, 0});
  // Stepping goes on for several frames with the node still out of range, so the world has to
  // survive it as well as report it.
  for (int i = 0; i < 5; ++i) engine.Frame(0.02);
  EXPECT_TRUE(Log::Contains("physics: /Squash/Level/Crate was moved beyond the physics range"));
}

}  // namespace
