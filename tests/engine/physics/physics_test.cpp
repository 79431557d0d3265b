#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/Template.hpp"
#include "engine/data/TypeRegistry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/SpriteShatter.hpp"
#include "engine/scene/Engine.hpp"
#include "engine/scene/Layers.hpp"

using namespace eng;

namespace {

struct Recorder : Component {
  struct Event {
    std::string kind;
    Collision2D info;
  };
  std::vector<Event> events;
  void OnCollisionEnter(const Collision2D& c) override { events.push_back({"enter", c}); }
  void OnCollisionExit(const Collision2D& c) override { events.push_back({"exit", c}); }
  void OnTriggerEnter(const Collision2D& c) override { events.push_back({"triggerEnter", c}); }
  void OnTriggerExit(const Collision2D& c) override { events.push_back({"triggerExit", c}); }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  const Event* First(const std::string& kind) const {
    for (auto& e : events)
      if (e.kind == kind) return &e;
    return nullptr;
  }
};

int L(const char* name) {
  return Layers::FromName(name);
}

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();

  // A box of `size` centred at `pos`; with `dynamic` it gets a Rigidbody2D.
  Node* Box(const std::string& name, Vec2 pos, Vec2 size, bool dynamic, int layer = 0, bool trigger = false) {
    Node* n = engine.CreateRoot(name);
    n->SetLayer(layer);
    n->SetPosition(Vec3(pos));
    if (dynamic) n->AddComponent<Rigidbody2D>();
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return n;
  }
  Rigidbody2D* Body(Node* n) { return n->GetComponent<Rigidbody2D>(); }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) engine.Frame(0.02);
  }
  // Steps until the recorder has seen `kind` (at most two seconds).
  void RunUntil(const Recorder* r, const std::string& kind) {
    for (int i = 0; i < 100 && !r->First(kind); ++i) engine.Frame(0.02);
  }
};

void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

// ---- contacts --------------------------------------------------------------------------

struct ContactCase {
  const char* name;
  bool zone;
  Vec2 start;        // mover's start; the 2x2 block sits at the origin
  Vec2 velocity;     // mover's velocity, m/s (gravity off when sideways)
  Vec2 blockNormal;  // expected on the block: from the mover into the block
};
// Failure lines name the case, not its bytes.
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactForms : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactForms, BeginAndEndReachBothObjectsWithNormals) {
  const ContactCase& tc = GetParam();
  Node* block = Box("Block", {0, 0}, {2, 2}, false, 0, tc.zone);
  Node* mover = Box("Mover", tc.start, {1, 1}, true);
  auto* onBlock = block->AddComponent<Recorder>();
  auto* onMover = mover->AddComponent<Recorder>();
  Body(mover)->SetVelocity(tc.velocity);
  if (tc.velocity.x != 0) Body(mover)->SetGravityScale(0);

  std::string enter = tc.zone ? "triggerEnter" : "enter", exit = tc.zone ? "triggerExit" : "exit";
  RunUntil(onBlock, enter);
  ASSERT_TRUE(onBlock->First(enter)) << tc.name;
  ASSERT_TRUE(onMover->First(enter)) << tc.name;
  const Collision2D& b = onBlock->First(enter)->info;
  const Collision2D& m = onMover->First(enter)->info;
  EXPECT_EQ(b.other.Get(), mover);
  EXPECT_EQ(m.other.Get(), block);
  EXPECT_EQ(b.collider.Get(), block->GetComponent<BoxCollider2D>());
  EXPECT_EQ(m.otherCollider.Get(), block->GetComponent<BoxCollider2D>());
  EXPECT_EQ(b.isZone, tc.zone);
  EXPECT_EQ(m.isZone, tc.zone);
  if (tc.zone) {
    ExpectNear(b.normal, {0, 0});
  } else {
    ExpectNear(b.normal, tc.blockNormal);
    ExpectNear(m.normal, -tc.blockNormal);
    // Closing in: on each side the other moves along the normal, into the receiver.
    EXPECT_GT(b.relativeVelocity.Dot(b.normal), 1.f);
    EXPECT_GT(m.relativeVelocity.Dot(m.normal), 1.f);
  }
  EXPECT_EQ(onBlock->Count(exit), 0);

  // Code moves the mover far away: the body follows, and the contact ends on both sides.
  mover->SetPosition({50, 50, 0});
  engine.Frame(0.02);
  EXPECT_EQ(onBlock->Count(exit), 1) << tc.name;
  EXPECT_EQ(onMover->Count(exit), 1) << tc.name;
  EXPECT_EQ(onBlock->Count(enter), 1) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactForms,
                         ::testing::Values(ContactCase{"solid_top", false, {0, 2}, {0, -2}, {0, -1}},
                                           ContactCase{"solid_side", false, {-2, 0}, {4, 0}, {1, 0}},
                                           ContactCase{"zone_top", true, {0, 2}, {0, -2}, {0, 0}},
                                           ContactCase{"zone_side", true, {-2, 0}, {4, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A callback that destroys its own object and deactivates the other one: the world is not
// touched inside the step, and the surviving side still hears the contact end.
struct Wrecker : Component {
  Handle<Node> victim;
  void OnCollisionEnter(const Collision2D& c) override {
    node()->Destroy();
    if (victim) victim->SetActive(false);
    (void)c;
  }
};

TEST_F(PhysicsTest, CallbacksMayDestroyAndDeactivate) {
  Node* ground = Box("Ground", {0, 0}, {10, 1}, false);
  Node* box = Box("Box", {0, 1.5f}, {1, 1}, true);
  Node* other = Box("Other", {3, 1.5f}, {1, 1}, true);
  auto* groundLog = ground->AddComponent<Recorder>();
  auto* otherLog = other->AddComponent<Recorder>();
  box->AddComponent<Wrecker>()->victim = other;
  Handle<Node> boxHandle(box);
  // The deactivated object must not hear its own contacts end.
  RunUntil(groundLog, "enter");
  Run(0.1f);
  EXPECT_FALSE(boxHandle);
  EXPECT_FALSE(other->ActiveSelf());
  EXPECT_FALSE(Body(other)->IsSimulated());
  EXPECT_GE(groundLog->Count("enter"), 1);
  EXPECT_EQ(otherLog->Count("exit"), 0);
  // The ground hears the deactivated one leave, but nothing of the destroyed one.
  ASSERT_EQ(groundLog->Count("exit"), 1);
  EXPECT_EQ(groundLog->First("exit")->info.other.Get(), other);
  Run(0.5f);  // stepping on with a destroyed body and a disabled one is safe
  EXPECT_EQ(world->BodyCount(), 2u);
}

// ---- bodies ----------------------------------------------------------------------------

TEST_F(PhysicsTest, NodeAndBodyStayInSyncBothWays) {
  Node* box = Box("Box", {0, 5}, {1, 1}, true);
  Run(0.5f);
  float fell = 5 - box->Position().y;
  EXPECT_NEAR(fell, 0.5f * 9.81f * 0.25f, 0.15f);  // s = g t^2 / 2
  ExpectNear(Body(box)->Position(), box->Position().xy());

  box->SetPosition({7, 10, 3});
  box->SetRotation(30);
  engine.Frame(0.02);
  EXPECT_NEAR(Body(box)->Position().x, 7, 1e-4f);
  EXPECT_NEAR(box->Position().y, 10, 0.2f);
  EXPECT_EQ(box->Position().z, 3);  // drawing depth is left alone
  EXPECT_NEAR(box->Rotation(), 30, 0.5f);

  // A static shape moved by code is found at its new place.
  Node* wall = Box("Wall", {0, 0}, {1, 1}, false);
  wall->SetPosition({20, 0, 0});
  engine.Frame(0.02);
  EXPECT_EQ(world->OverlapPoint({20, 0}), wall->GetComponent<BoxCollider2D>());
  EXPECT_EQ(world->OverlapPoint({0, 0}), nullptr);
}

// Bodies work in world space whatever the scene root's own transform: shifted, turned or scaled,
// a falling box's body stays where its node is in the world, and a node moved by code takes its
// body along.
TEST_F(PhysicsTest, BodiesFollowTheWorldPoseUnderAnyRoot) {
  struct Root {
    const char* name;
    Vec3 position;
    float rotation;
    Vec3 scale;
  };
  for (const Root& root : {Root{"plain", {}, 0, {1, 1, 1}}, Root{"shifted", {3, 1, 0}, 0, {1, 1, 1}},
                           Root{"turned", {}, 90, {1, 1, 1}}, Root{"scaled", {}, 0, {2, 2, 1}}}) {
    SCOPED_TRACE(root.name);
    engine.SceneRoot()->SetLocalPosition(root.position);
    engine.SceneRoot()->SetLocalRotation(root.rotation);
    engine.SceneRoot()->SetLocalScale(root.scale);
    Node* box = Box("Box", {0, 5}, {1, 1}, true);
    Run(0.2f);
    ExpectNear(Body(box)->Position(), box->Position().xy());
    EXPECT_LT(Body(box)->Position().y, 5.f);  // fell in the world, down
    box->SetPosition({7, 10, 0});
    engine.Frame(0.02);
    EXPECT_NEAR(Body(box)->Position().x, 7, 1e-3f);
    ExpectNear(Body(box)->Position(), box->Position().xy());
    engine.DestroyImmediate(box);
  }
}

TEST_F(PhysicsTest, ABoxComesToRestOnTheGround) {
  Box("Ground", {0, -0.5f}, {20, 1}, false, L("Ground"));
  Node* box = Box("Box", {0.3f, 4}, {1, 1}, true, L("Prop"));
  box->SetRotation(20);
  Run(4);
  EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(std::remainder(box->Rotation(), 90.f), 0, 0.5f);
  EXPECT_LT(Body(box)->Velocity().Length(), 0.01f);
}

TEST_F(PhysicsTest, KinematicSwitchAndMovePosition) {
  Node* box = Box("Box", {0, 10}, {1, 1}, true);
  Rigidbody2D* rb = Body(box);
  Run(0.2f);
  rb->SetKinematic(true);
  rb->SetVelocity({0, 0});
  float y = box->Position().y;
  Run(0.5f);
  EXPECT_FLOAT_EQ(box->Position().y, y);  // no gravity on a kinematic body

  // A dynamic body hitting it does not push it.
  Node* ball = Box("Ball", {-3, 10}, {1, 1}, true);
  Body(ball)->SetGravityScale(0);
  Body(ball)->SetVelocity({6, 0});
  Run(1);
  ExpectNear(box->Position().xy(), {0, y});

  for (Vec2 target : {Vec2{1, y + 0.5f}, Vec2{-4, y + 3}}) {  // a short move and one past Box2D's step limit
    rb->MovePosition(target);
    engine.Frame(0.02);
    ExpectNear(box->Position().xy(), target, 1e-3f);
    ExpectNear(rb->Velocity(), {0, 0});
  }
  y += 3;

  rb->SetKinematic(false);
  Run(0.3f);
  EXPECT_LT(box->Position().y, y + 0.5f);
  EXPECT_EQ(rb->BodyType(), ERigidbodyType::Dynamic);
}

TEST_F(PhysicsTest, DeactivatedNodeHasNoBodyUntilActiveAgain) {
  Node* box = Box("Box", {0, 5}, {1, 1}, true);
  Run(0.1f);
  box->SetActive(false);
  EXPECT_FALSE(Body(box)->IsSimulated());
  Vec3 at = box->Position();
  Run(0.5f);
  EXPECT_EQ(box->Position(), at);
  EXPECT_FALSE(world->Raycast({0, 10}, {0, -1}, 20, kAllLayers));

  box->SetPosition({4, 5, 0});  // moved while inactive: the body starts from here
  box->SetActive(true);
  EXPECT_TRUE(Body(box)->IsSimulated());
  EXPECT_EQ(world->Raycast({4, 10}, {0, -1}, 20, kAllLayers).node.Get(), box);
  Run(0.3f);
  EXPECT_LT(box->Position().y, 4.9f);
}

// ---- layers ----------------------------------------------------------------------------

TEST_F(PhysicsTest, ProjectLayerMatrix) {
  struct {
    const char *a, *b;
    bool collide;
  } cases[] = {
      {"Border", "Player", true},    {"Border", "Prop", false},     {"Border", "NPC", false},
      {"Fragment", "Ground", true},  {"Fragment", "Player", false}, {"Fragment", "Fragment", false},
      {"Player", "Ground", true},    {"Prop", "Ground", true},      {"Trigger", "Player", true},
      {"Trigger", "Trigger", false}, {"UIWorld", "Default", false}, {"Default", "Default", true},
  };
  for (auto& c : cases) {
    ASSERT_GE(L(c.a), 0) << c.a;
    ASSERT_GE(L(c.b), 0) << c.b;
    EXPECT_EQ(world->Collides(L(c.a), L(c.b)), c.collide) << c.a << " x " << c.b;
    EXPECT_EQ(world->Collides(L(c.b), L(c.a)), c.collide) << c.b << " x " << c.a;
  }

  // In the world: a Border floor holds the player and lets a prop fall through.
  Box("Floor", {0, 0}, {20, 1}, false, L("Border"));
  Node* player = Box("Player", {-2, 2}, {1, 1}, true, L("Player"));
  Node* prop = Box("Prop", {2, 2}, {1, 1}, true, L("Prop"));
  Run(1.5f);
  EXPECT_NEAR(player->Position().y, 1, 0.05f);
  EXPECT_LT(prop->Position().y, -2);
}

TEST(PhysicsSettingsTest, MatrixRulesApplyInOrder) {
  Layers::Reset();
  auto j = nlohmann::json::parse(R"({
    "layers": {"0": "Default", "3": "A", "4": "B", "5": "C"},
    "collisionMatrix": {"A": {"only": ["B"]}, "C": {"not": ["C", "Nope"]}, "Zed": {"only": []}},
    "physics": {"gravity": [0, -20], "allowSleep": false}})");
  std::vector<std::string> errors;
  PhysicsSettings s = PhysicsSettings::FromJson(j, &errors);
  struct {
    int a, b;
    bool collide;
  } cases[] = {{3, 4, true},  {3, 3, false}, {3, 0, false}, {3, 5, false},
               {5, 5, false}, {5, 4, true},  {0, 31, true}};
  for (auto& c : cases) EXPECT_EQ(s.matrix.Collides(c.a, c.b), c.collide) << c.a << " x " << c.b;
  EXPECT_EQ(s.gravity, Vec2(0, -20));
  EXPECT_FALSE(s.allowSleep);
  ASSERT_EQ(errors.size(), 2u);  // the unknown layer in a list, and the unknown rule's layer
  EXPECT_NE(errors[0].find("Nope"), std::string::npos);
  EXPECT_NE(errors[1].find("Zed"), std::string::npos);
  Layers::Reset();
}

TEST(PhysicsSettingsTest, OutOfRangeNumbersKeepTheDefaultAndAreReported) {
  // 1e300 fits a double but not a float; each bad value must leave the working default in place.
  const char* cases[] = {
      R"({"physics": {"gravity": [0, 1e9]}})",     R"({"physics": {"gravity": [1e300, 0]}})",
      R"({"physics": {"gravity": [0]}})",          R"({"physics": {"fixedStep": 0}})",
      R"({"physics": {"fixedStep": -0.02}})",      R"({"physics": {"velocityIterations": -3}})",
      R"({"physics": {"positionIterations": 1e6}})", R"({"physics": {"velocityIterations": "8"}})",
  };
  const PhysicsSettings defaults;
  for (const char* text : cases) {
    std::vector<std::string> errors;
    PhysicsSettings s = PhysicsSettings::FromJson(nlohmann::json::parse(text), &errors);
    EXPECT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(s.gravity, defaults.gravity) << text;
    EXPECT_EQ(s.fixedStep, defaults.fixedStep) << text;
    EXPECT_EQ(s.velocityIterations, defaults.velocityIterations) << text;
    EXPECT_EQ(s.positionIterations, defaults.positionIterations) << text;
  }
  std::vector<std::string> errors;
  PhysicsSettings s = PhysicsSettings::FromJson(
      nlohmann::json::parse(R"({"physics": {"gravity": [0, -1000], "velocityIterations": 100}})"), &errors);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(s.gravity, Vec2(0, -1000));
  EXPECT_EQ(s.velocityIterations, 100);
}

// ---- queries ---------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastBufferSortedAndBounded) {
  Node* player = Box("Player", {0, 1}, {1, 2}, false, L("Player"));
  Node* ground = Box("Ground", {0, -0.5f}, {10, 1}, false, L("Ground"));
  Node* deep = Box("Deep", {0, -3.5f}, {10, 1}, false, L("Ground"));
  engine.Frame(0.02);
  std::vector<RaycastHit2D> hits(2);
  Vec2 origin{0, 1.5f};  // inside the player's own shape, as a ground probe is
  LayerMask groundOnly{1u << L("Ground")};
  LayerMask both{groundOnly.bits | 1u << L("Player")};

  struct {
    const char* name;
    LayerMask mask;
    float length;
    std::vector<std::pair<Node*, float>> expect;  // node, distance
  } cases[] = {
      {"own shape masked out", groundOnly, 1.0f, {}},
      {"ground only", groundOnly, 2.0f, {{ground, 1.5f}}},
      {"own shape and ground", both, 2.0f, {{player, 0}, {ground, 1.5f}}},
      {"nearest two of three", both, 10.0f, {{player, 0}, {ground, 1.5f}}},
      {"two grounds", groundOnly, 10.0f, {{ground, 1.5f}, {deep, 4.5f}}},
  };
  for (auto& c : cases) {
    int n = world->RaycastNonAlloc(origin, {0, -1}, c.length, c.mask, hits);
    ASSERT_EQ(n, static_cast<int>(c.expect.size())) << c.name;
    EXPECT_EQ(hits.size(), 2u) << c.name;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(hits[i].node.Get(), c.expect[i].first) << c.name << " hit " << i;
      EXPECT_NEAR(hits[i].distance, c.expect[i].second, 1e-4f) << c.name << " hit " << i;
    }
  }
  int n = world->RaycastNonAlloc(origin, {0, -1}, 2.0f, groundOnly, hits);
  ASSERT_EQ(n, 1);
  ExpectNear(hits[0].point, {0, 0});
  ExpectNear(hits[0].normal, {0, 1});
  EXPECT_NEAR(hits[0].fraction, 0.75f, 1e-4f);
}

TEST_F(PhysicsTest, OverlapCircleFindsShapesReachingIn) {
  Node* centre = Box("Centre", {0, 0}, {1, 1}, true);
  Node* wide = Box("Wide", {5.5f, 0}, {4, 1}, false);  // centre outside the radius, edge inside
  Box("Far", {9, 0}, {1, 1}, false);
  Node* zone = Box("Zone", {0, 3}, {1, 1}, false, L("Trigger"), true);
  auto* ring = engine.CreateRoot("Ring");
  ring->SetPosition({-3, -3, 0});
  ring->AddComponent<CircleCollider2D>()->SetRadius(1);
  engine.Frame(0.02);

  auto names = [](const std::vector<Collider2D*>& cs) {
    std::set<std::string> out;
    for (auto* c : cs) out.insert(c->node()->Name());
    return out;
  };
  EXPECT_EQ(names(world->OverlapCircleAll({0, 0}, 5)),
            (std::set<std::string>{"Centre", "Wide", "Zone", "Ring"}));
  EXPECT_EQ(names(world->OverlapCircleAll({0, 0}, 5, LayerMask{1u << L("Trigger")})),
            (std::set<std::string>{"Zone"}));
  EXPECT_EQ(names(world->OverlapCircleAll({0, 0}, 3.2f)), (std::set<std::string>{"Centre", "Zone"}));
  EXPECT_EQ(world->OverlapPoint({3.6f, 0.4f}), wide->GetComponent<BoxCollider2D>());
  (void)centre;
  (void)zone;
}

TEST_F(PhysicsTest, ShapeBoundsAndHitTestsFollowTheTransform) {
  Node* n = engine.CreateRoot("Shape");
  n->SetActive(false);  // hit tests do not need the physics world
  n->SetPosition({2, 1, 0});
  n->SetLocalScale({-2, 1, 1});
  auto* box = n->AddComponent<BoxCollider2D>();
  box->SetSize({1, 2});
  box->SetOffset({0.5f, 0});
  auto* poly = n->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});  // concave

  EXPECT_EQ(box->Bounds(), (Rect{0, 0, 2, 2}));  // mirrored: the offset goes left
  EXPECT_TRUE(box->OverlapPoint({0.2f, 1.5f}));
  EXPECT_FALSE(box->OverlapPoint({2.5f, 1}));
  EXPECT_TRUE(poly->OverlapPoint({-1.8f, 2.5f}));
  EXPECT_FALSE(poly->OverlapPoint({0, 2.5f}));  // in the notch
  EXPECT_EQ(poly->Bounds(), (Rect{-2, 1, 4, 2}));
}

// ---- shattering ------------------------------------------------------------------------

TEST_F(PhysicsTest, ShatterReplacesTheObjectWithFallingPieces) {
  if (!TypeRegistry::Get().Find("SpriteShatter")) RegisterPhysicsComponents(TypeRegistry::Get());
  std::vector<std::string> built;
  SpriteShatter::SetFragmentHook(
      [&](Node* n, const std::string& picture, Vec2) { built.push_back(n->Name() + ":" + picture); });
  Box("Ground", {0, -0.5f}, {20, 1}, false, L("Ground"));
  Box("Crate", {0.5f, 0.5f}, {1, 1}, false, L("Prop"));  // fragments pass through props

  auto j = nlohmann::json::parse(R"({"version": 1, "root": {"name": "Vase", "position": [0, 3],
    "components": [{"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "SpriteShatter", "fragmentPictures": ["a.svg", "b.svg"], "fragmentOffsets": [[-0.25, 0], [0.25, 0]],
       "fragmentSizes": [[0.5, 1], [0.5, 1]], "lifetime": 2}]}})");
  std::vector<std::string> errors;
  Node* vase = engine.AddRoot(Templates::BuildFromJson(j, "vase.json", &errors));
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto* shatter = vase->GetComponent<SpriteShatter>();
  shatter->Prepare();
  ASSERT_TRUE(shatter->Pieces());
  EXPECT_FALSE(shatter->Pieces()->ActiveSelf());
  EXPECT_EQ(built, (std::vector<std::string>{"Vase_Fragment0:a.svg", "Vase_Fragment1:b.svg"}));

  shatter->Explode();
  Handle<Node> pieces(shatter->Pieces());
  EXPECT_FALSE(vase->ActiveSelf());
  ASSERT_EQ(pieces->ChildCount(), 2u);
  Node* left = pieces->Child(0);
  ExpectNear(left->Position().xy(), {-0.25f, 3});
  EXPECT_TRUE(left->GetComponent<Rigidbody2D>()->IsSimulated());
  EXPECT_EQ(left->Layer(), L("Fragment"));
  EXPECT_LT(left->GetComponent<Rigidbody2D>()->Velocity().x, 0.f);               // pushed outwards
  EXPECT_FALSE(world->OverlapPoint({0, 3}, LayerMask{~(1u << L("Fragment"))}));  // the intact shape is gone
  Run(1.5f);
  EXPECT_NEAR(pieces->Child(1)->Position().y, 0.5f, 0.05f);  // through the crate, onto the ground
  Run(0.6f);
  EXPECT_FALSE(pieces);
  SpriteShatter::SetFragmentHook(nullptr);
}

}  // namespace

// ---- drawing between steps ---------------------------------------------------------------

// At 30 frames a second over 50 steps a second, a body moving steadily advances one step in some
// frames and two in others; drawn between its last two steps it advances the same in every frame,
// while the game's own positions stay exactly those of a run that never draws.
TEST(PhysicsDrawingPose, DrawnMotionIsEvenAndTheGameNeverSeesIt) {
  struct Trace {
    std::vector<Vec3> local;  // the game's own pose, every frame
    std::vector<Vec2> shown;  // where drawing saw it (empty when not drawing)
    bool teleportShownInPlace = false;
  };
  // One engine at a time: the running engine is process-wide.
  auto play = [](bool drawing) {
    Trace t;
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    // Under a turned, shifted parent: putting a world pose back through it would round.
    Node* holder = engine.CreateRoot("Holder");
    holder->SetLocalPosition({0.37f, -1.1f, 0});
    holder->SetLocalRotation(17.f);
    Node* mover = engine.CreateRoot("Mover");
    mover->SetParent(holder);
    mover->SetPosition({-2.f, 1.f, 0});
    auto* rb = mover->AddComponent<Rigidbody2D>();
    mover->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    rb->SetGravityScale(0);
    rb->SetVelocity({3.f, 1.5f});
    rb->SetAngularVelocity(40.f);
    for (int frame = 0; frame < 30; ++frame) {
      engine.Frame(1.0 / 30);
      if (drawing) {
        const Vec3 local = mover->LocalPosition();
        const float turn = mover->LocalRotation();
        engine.BeginDrawingPose();
        t.shown.push_back(mover->Position().xy());
        engine.EndDrawingPose();
        // Bit for bit what was there.
        EXPECT_EQ(mover->LocalPosition(), local) << "frame " << frame;
        EXPECT_EQ(mover->LocalRotation(), turn) << "frame " << frame;
      }
      t.local.push_back(mover->LocalPosition());
    }
    // Moved by game code after the step: drawn where the game put it, not slid there.
    mover->SetPosition({5.f, 5.f, 0});
    engine.BeginDrawingPose();
    t.teleportShownInPlace = (mover->Position().xy() - Vec2{5.f, 5.f}).Length() < 1e-5f;
    engine.EndDrawingPose();
    return t;
  };
  const Trace plain = play(false), drawn = play(true);
  ASSERT_EQ(drawn.local, plain.local);  // drawing changed nothing the game sees
  float shownMin = 1e9f, shownMax = 0, simMin = 1e9f, simMax = 0;
  for (size_t i = 2; i < drawn.shown.size(); ++i) {  // from the second step on, both poses are steps
    const float s = (drawn.shown[i] - drawn.shown[i - 1]).Length();
    const float m = (Vec2{drawn.local[i].x, drawn.local[i].y} - Vec2{drawn.local[i - 1].x, drawn.local[i - 1].y}).Length();
    shownMin = std::min(shownMin, s);
    shownMax = std::max(shownMax, s);
    simMin = std::min(simMin, m);
    simMax = std::max(simMax, m);
  }
  const float perFrame = Vec2{3.f, 1.5f}.Length() / 30.f;
  EXPECT_NEAR(shownMin, perFrame, 1e-3f);
  EXPECT_NEAR(shownMax, perFrame, 1e-3f);
  EXPECT_GT(simMax - simMin, perFrame * 0.5f);  // the uneven steps the drawing smooths over
  EXPECT_TRUE(drawn.teleportShownInPlace);
}
