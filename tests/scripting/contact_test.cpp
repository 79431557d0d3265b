/*
 * Checks when a side trigger and a vertical speed condition let the fixture's effect fire, counted
 * in effect->hits. TCollisionAdv gets hand-built contacts in two forms: zone contacts, judged by
 * the two positions and the box's proportions, and solid ones, judged by the normal. Another test
 * lets bodies really collide in the physics system. CSpeedY is reached through a trigger that
 * lists it as a condition. Hits and the recent log outlast a single case, so they are cleared
 * before they are checked again.
 */
#include <string>
#include <vector>

#include "engine/physics/PhysicsRegistration.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/services/Log.hpp"
#include "scripting/CSpeedY.hpp"
#include "scripting/TCollisionAdv.hpp"
#include "support/scripting_fixture.hpp"

using namespace scripting_test;

namespace {

constexpr int kPlayer = 8;
constexpr int kProp = 11;

class ContactTriggers : public ScriptingTest {
 protected:
  ContactTriggers() { eng::RegisterPhysicsComponents(eng::TypeRegistry::Get()); }

  // A static pad at `at` with a box of `size` (a zone when `zone`) and a side trigger that
  // counts the player's layer, plus a sheep on the player's layer.
  TCollisionAdv* LoadPad(eng::Vec2 at, json size, bool zone, json scale = {1, 1}) {
    json box = {{"type", "BoxCollider2D"}, {"size", size}, {"isTrigger", zone}};
    json pad = TriggerNode("Pad", "TCollisionAdv", {{"triggerLayer", 1 << kPlayer}});
    pad["position"] = {at.x, at.y};
    pad["scale"] = scale;
    pad["components"].push_back(box);
    level =
        Load({{"name", "Level"}, {"children", json::array({pad, {{"name", "Sheep"}, {"layer", kPlayer}}})}});
    return level ? level->Find("Pad")->GetComponent<TCollisionAdv>() : nullptr;
  }
  // Hits for each side the trigger might watch: the contact is offered once per side.
  std::vector<size_t> HitsPerSide(TCollisionAdv* pad, const eng::Collision2D& contact) {
    std::vector<size_t> out;
    for (EDirection side : kSides) {
      effect->hits.clear();
      // Replaces the side the pad was loaded with and leaves it at RIGHT, the last of kSides.
      pad->dir = side;
      contact.isZone ? pad->OnTriggerEnter(contact) : pad->OnCollisionEnter(contact);
      out.push_back(effect->hits.size());
    }
    return out;
  }
  static std::vector<size_t> Only(EDirection side) {
    std::vector<size_t> out;
    // EDirection::None is not in kSides, so Only(None) is four zeros: no side may fire.
    for (EDirection s : kSides) out.push_back(s == side ? 1 : 0);
    return out;
  }

  // HitsPerSide and Only both walk the sides in this order, so their results compare entry by
  // entry.
  static constexpr EDirection kSides[] = {EDirection::TOP, EDirection::BOTTOM, EDirection::LEFT,
                                          EDirection::RIGHT};
  eng::PhysicsWorld* world = engine.AddSystem<eng::PhysicsWorld>();
  eng::Node* level = nullptr;
};

// The expected sides fit a comparison of |x| * heightWidth with |y| * widthHeight. For the 2 x 1
// box, (0.8, 0.6) gives 0.4 against 1.2, so TOP, though x is the larger offset; (0.95, 0.2) gives
// 0.475 against 0.4, so RIGHT; (2, 0.5) gives 1 on both sides, a tie that chooses none.
TEST_F(ContactTriggers, ZoneFormWeighsTheOffsetByTheBoxProportions) {
  struct Case {
    const char* name;
    eng::Vec2 offset;  // of the sheep's centre from the pad's
    EDirection side;
  };
  const std::vector<Case> cases = {
      {"steep enough for the flat box", {0.8f, 0.6f}, EDirection::TOP},
      {"shallow", {0.95f, 0.2f}, EDirection::RIGHT},
      {"shallow, left", {-0.95f, 0.2f}, EDirection::LEFT},
      {"below", {0.6f, -0.8f}, EDirection::BOTTOM},
      {"straight up", {0, 1}, EDirection::TOP},
      {"on the box's diagonal", {2, 0.5f}, EDirection::None},
  };
  // A 2 x 1 box, once by its size and once by the node's scale: the world bounds count.
  for (json scale : {json{1, 1}, json{2, 0.5}}) {
    // Size (1, 2) under scale (2, 0.5) is again 2 x 1 in the world. Proportions taken from the
    // unscaled size would come out swapped, as 0.5 and 2.
    json size = scale[0] == 1 ? json{2, 1} : json{1, 2};
    TCollisionAdv* pad = LoadPad({3, -1}, size, true, scale);
    ASSERT_NE(pad, nullptr);
    EXPECT_FLOAT_EQ(pad->widthHeight, 2);
    EXPECT_FLOAT_EQ(pad->heightWidth, 0.5f);
    eng::Node* sheep = level->Find("Sheep");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", scale " + scale.dump());
      // The pad stands away from the origin: offset (0.8, 0.6) puts the sheep at (3.8, -0.4), so a
      // side judged from its absolute position would be wrong.
      sheep->SetPosition({3 + c.offset.x, -1 + c.offset.y, 0});
      eng::Collision2D contact;
      contact.other = sheep;
      contact.isZone = true;
      EXPECT_EQ(HitsPerSide(pad, contact), Only(c.side));
    }
    engine.DestroyImmediate(level);
  }
}

TEST_F(ContactTriggers, ZoneFormWithoutABoxChoosesNoSide) {
  json pad = TriggerNode("Pad", "TCollisionAdv", {{"triggerLayer", 1 << kPlayer}});
  level =
      Load({{"name", "Level"}, {"children", json::array({pad, {{"name", "Sheep"}, {"layer", kPlayer}}})}});
  auto* t = level->Find("Pad")->GetComponent<TCollisionAdv>();
  EXPECT_FALSE(t->boxShape);
  EXPECT_EQ(t->widthHeight, 0);
  // With the 2 x 1 box these offsets would choose TOP, TOP and LEFT, so the silence here comes
  // from the missing box and not from a tie.
  for (eng::Vec2 at : {eng::Vec2{0.8f, 0.6f}, eng::Vec2{0, 1}, eng::Vec2{-1, 0}}) {
    level->Find("Sheep")->SetPosition({at, 0});
    eng::Collision2D contact;
    contact.other = level->Find("Sheep");
    contact.isZone = true;
    EXPECT_EQ(HitsPerSide(t, contact), Only(EDirection::None)) << at.x << ", " << at.y;
  }
}

// The rows fit a tolerance on 1 - |component|: a normal with y -0.995 is 0.005 off the axis and
// passes at 0.01, while -0.95 is 0.05 off, fails at 0.01 and passes at 0.1.
TEST_F(ContactTriggers, SolidFormAcceptsOnlyNearlyAxisAlignedNormals) {
  struct Case {
    eng::Vec2 normal;  // from the sheep into the pad
    float compareValue;
    int sheepLayer;
    EDirection side;
    const char* log;
  };
  const std::vector<Case> cases = {
      {{0, -1}, 0.01f, kPlayer, EDirection::TOP, "~~~~~~~~~~从上方碰撞"},
      {{0, 1}, 0.01f, kPlayer, EDirection::BOTTOM, "~~~~~~~~~~从下方碰撞"},
      {{-1, 0}, 0.01f, kPlayer, EDirection::LEFT, "~~~~~~~~~~从左边碰撞"},
      {{1, 0}, 0.01f, kPlayer, EDirection::RIGHT, "~~~~~~~~~~从右边碰撞"},
      {{0.7f, -0.7f}, 0.01f, kPlayer, EDirection::None, "~~~~~~~~~~  "},
      {{0.0995f, -0.995f}, 0.01f, kPlayer, EDirection::TOP, "~~~~~~~~~~从上方碰撞"},
      {{0.31f, -0.95f}, 0.01f, kPlayer, EDirection::None, "~~~~~~~~~~  "},
      {{0.31f, -0.95f}, 0.1f, kPlayer, EDirection::TOP, "~~~~~~~~~~从上方碰撞"},
      {{0, -1}, 0.01f, kProp, EDirection::None, nullptr},  // not on a counted layer
  };
  TCollisionAdv* pad = LoadPad({0, 0}, {2, 1}, false);
  ASSERT_NE(pad, nullptr);
  eng::Node* sheep = level->Find("Sheep");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.normal.x) + ", " + std::to_string(c.normal.y) + " within " +
                 std::to_string(c.compareValue));
    // Several rows expect the same text, so a line left from an earlier row would satisfy the log
    // check.
    eng::Log::ClearRecent();
    sheep->SetLayer(c.sheepLayer);
    pad->compareValue = c.compareValue;
    eng::Collision2D contact;
    contact.other = sheep;
    contact.normal = c.normal;
    EXPECT_EQ(HitsPerSide(pad, contact), Only(c.side));
    if (c.log) {
      EXPECT_TRUE(eng::Log::Contains(c.log));
    }
  }
}

TEST_F(ContactTriggers, RealBodiesLandingOnTopFireAndSideHitsDoNot) {
  struct Case {
    const char* name;
    eng::Vec2 start;
    eng::Vec2 velocity;  // m/s
    float gravityScale;
    size_t hits;
  };
  // The pad's left face is at x -1 and the sheep is 0.25 m from centre to edge, so the throw from
  // -3 meets it after 1.75 m, about 0.3 s at 6 m/s and well within the 1.2 s simulated. Gravity is
  // off for the throws, so they fly level and meet the side squarely.
  const std::vector<Case> cases = {
      {"dropped onto the pad", {0.3f, 2}, {0, 0}, 1, 1},
      {"thrown at its left side", {-3, 0}, {6, 0}, 0, 0},
      {"thrown at its right side", {3, 0}, {-6, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    effect->hits.clear();
    eng::Log::ClearRecent();
    TCollisionAdv* pad = LoadPad({0, 0}, {2, 1}, false);
    ASSERT_NE(pad, nullptr);
    ASSERT_EQ(pad->dir, EDirection::TOP);
    eng::Node* sheep = level->Find("Sheep");
    sheep->SetPosition({c.start, 0});
    auto* body = sheep->AddComponent<eng::Rigidbody2D>();
    body->SetGravityScale(c.gravityScale);
    body->SetFixedRotation(true);
    sheep->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    body->SetVelocity(c.velocity);
    for (int i = 0; i < 60; ++i) engine.Frame(0.02);
    // The side throws expect no hits, which would also hold for a sheep that missed the pad; this
    // line proves the contact took place.
    EXPECT_TRUE(eng::Log::Contains("TCollisionAdv solid contact with Sheep"))
        << "the sheep never touched the pad";
    EXPECT_EQ(effect->hits.size(), c.hits);
    engine.DestroyImmediate(level);
  }
}

// The sign of maxSpeedY picks the comparison. A positive limit needs vy at or above it (5 accepts
// 7, not 4.5); a negative one needs vy at or below it (-3 accepts -5, not -2). Zero goes with the
// negative limits: standing still or falling holds, rising does not.
TEST_F(ContactTriggers, SpeedConditionComparesTheVerticalVelocity) {
  struct Case {
    float maxSpeedY;
    float vy;  // m/s
    bool holds;
  };
  const std::vector<Case> cases = {
      {5, 5, true},   {5, 7, true},   {5, 4.5f, false}, {5, -6, false},  //
      {-3, -3, true}, {-3, -5, true}, {-3, -2, false},  {-3, 1, false},  //
      {0, 0, true},   {0, -1, true},  {0, 0.5f, false},
  };
  json body = {{"name", "Body"},
               {"components", json::array({{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                           {{"type", "BoxCollider2D"}, {"size", {1, 1}}}})}};
  json condition = {{"name", "Cond"},
                    {"components", json::array({{{"type", "CSpeedY"}, {"rid2d", "Body"}}})}};
  level = Load(
      {{"name", "Level"},
       {"children",
        json::array({body, condition, TriggerNode("Trigger", "TDelay", {{"conditionList", {"Cond"}}})})}});
  ASSERT_NE(level, nullptr);
  auto* rb = level->Find("Body")->GetComponent<eng::Rigidbody2D>();
  auto* cond = level->Find("Cond")->GetComponent<CSpeedY>();
  auto* trigger = level->Find("Trigger")->GetComponent<TBase>();
  for (const auto& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.maxSpeedY) + ", vy " + std::to_string(c.vy));
    effect->hits.clear();
    eng::Log::ClearRecent();
    cond->maxSpeedY = c.maxSpeedY;
    // The sideways 0.5 m/s must not count: measured by total speed, the row with limit 0 and vy 0
    // would fail. No frame runs before OnTrigger, so the condition sees just this velocity.
    rb->SetVelocity({0.5f, c.vy});
    trigger->OnTrigger();
    EXPECT_EQ(cond->isSatisfy, c.holds);
    EXPECT_EQ(effect->hits.size(), c.holds ? 1u : 0u);
    EXPECT_TRUE(eng::Log::Contains("当前Y轴速度啊 :"));
  }
}

}  // namespace
