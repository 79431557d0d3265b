/*
 * Loads small JSON levels to check props that change other nodes: a list that breaks boxes, a
 * trigger zone that detaches from a wolf and follows a point on it, and an event that freezes or
 * frees a body. The components name their targets by path, and those are resolved while the level
 * loads or starts. Most checks therefore run a frame first, then act and look at the nodes, the
 * physics world or the log.
 */
#include <nlohmann/json.hpp>

#include "actors/BrokenBoxList.hpp"
#include "actors/WolfJumpTrigger.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/scene/Node.hpp"
#include "scripting/EventBody2D.hpp"
#include "support/events_fixture.hpp"

using nlohmann::json;

namespace {

class PropsTest : public levelfix::LevelTest {};

TEST_F(PropsTest, BoxListSwitchesItsColliderOffAndBreaksEveryBoxInOrder) {
  auto box = [](const std::string& n) {
    return json{{"name", n}, {"components", {{{"type", "BoxCollider2D"}}, {{"type", "BrokenBox"}}}}};
  };
  // The spare box carries the same component as the others but is not named in boxList. It must
  // survive, which shows that the list decides what breaks and not the set of children.
  eng::Node* root = Level({{"name", "Bridge"},
                           {"components",
                            {{{"type", "BoxCollider2D"}, {"size", {3, 0.2}}},
                             {{"type", "BrokenBoxList"}, {"boxList", {"A", "B"}}, {"c2d", ""}}}},
                           {"children", {box("A"), box("B"), box("Spare")}}});
  Frames(1);
  Comp<BrokenBoxList>(root, "")->Broken();
  EXPECT_FALSE(root->GetComponent<eng::BoxCollider2D>()->IsEnabled());
  EXPECT_FALSE(root->Find("A")->ActiveSelf());
  EXPECT_FALSE(root->Find("B")->ActiveSelf());
  EXPECT_TRUE(root->Find("Spare")->ActiveSelf());
  EXPECT_EQ(LogCount("box broken"), 2);
}

TEST_F(PropsTest, WolfTriggerLeavesItsParentAndFollowsEachStepWithoutTurning) {
  eng::Node* root =
      Level({{"name", "L"},
             {"children",
              {{{"name", "Wolf"},
                {"position", {2, 0}},
                {"scale", {-1, 1}},
                {"components",
                 {{{"type", "WolfJumpTrigger"}, {"posTsf", "Wolf/Nose"}, {"triggerTsf", "Wolf/Body/Zone"}}}},
                {"children",
                 {{{"name", "Nose"}, {"position", {1, 0}}},
                  {{"name", "Body"}, {"children", {{{"name", "Zone"}, {"position", {0.5, 1}}}}}}}}}}}});
  // The frame is shorter than a physics step, so the zone has been moved in the tree but has not
  // yet followed its point. A longer frame would hide whether the move kept its world place.
  engine->Frame(0.001);  // starts, no physics step yet
  eng::Node* zone = root->Find("Wolf/Zone");
  ASSERT_NE(zone, nullptr) << "the zone moves up to its former grandparent";
  // The wolf is mirrored, so the zone's local 0.5 counts to the left: 2 - 0.5 = 1.5.
  EXPECT_FLOAT_EQ(zone->Position().x, 1.5f);  // kept its world place (mirrored parent)
  EXPECT_FLOAT_EQ(zone->Position().y, 1);
  root->Find("Wolf")->SetPosition({5, 3, 0});
  Frames(1);
  // The nose is mirrored too and stands at 5 - 1 = 4. The zone takes the height as well, dropping
  // its own offset of 1 and ending at the nose's 3.
  EXPECT_FLOAT_EQ(zone->Position().x, root->Find("Wolf/Nose")->Position().x);
  EXPECT_FLOAT_EQ(zone->Position().y, 3);
}

TEST_F(PropsTest, WolfTriggerZoneLeavesTheWolfsBodyAndIsFoundWhereItFollows) {
  // A zone on a running wolf: before the move its shape rides on the wolf's body; afterwards it
  // must be a shape of its own, found by physics where the zone now stands.
  eng::Node* root =
      Level({{"name", "L"},
             {"children",
              {{{"name", "Wolf"},
                {"position", {0, 0}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                  {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                  {{"type", "WolfJumpTrigger"}, {"posTsf", "Wolf/Nose"}, {"triggerTsf", "Wolf/Zone"}}}},
                {"children",
                 {{{"name", "Nose"}, {"position", {4, 0}}},
                  {{"name", "Zone"},
                   {"layer", "Trigger"},
                   {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.5, 0.5}}}}}}}}}}}});
  Frames(2);
  // The zone was a direct child of the wolf, so moving up one level puts it under the level's
  // root.
  eng::Node* zone = root->Find("Zone");
  ASSERT_NE(zone, nullptr);
  auto* shape = zone->GetComponent<eng::BoxCollider2D>();
  // A shape still tied to the wolf's body would stay where that body carries it, whatever the
  // node's own position says. The two point queries below check this from the physics side: found
  // at the nose, gone from the old place.
  EXPECT_NE(shape->attachedRigidbody(), root->Find("Wolf")->GetComponent<eng::Rigidbody2D>());
  EXPECT_FLOAT_EQ(zone->Position().x, 4);
  eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
  EXPECT_EQ(world->OverlapPoint({4, 0}), shape);
  EXPECT_NE(world->OverlapPoint({0, 0}), shape);
}

TEST_F(PropsTest, BodyEventFreezesAndFreesABody) {
  eng::Node* root = Level({{"name", "L"},
                           {"components", {{{"type", "EventBody2D"}, {"rid2D", "Stone"}}}},
                           {"children",
                            {{{"name", "Stone"},
                              {"position", {0, 5}},
                              {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}}}}});
  auto* ev = Comp<EventBody2D>(root, "");
  eng::Node* stone = root->Find("Stone");
  Frames(1);
  ev->SetIsKinematic(true);
  // The stone has already picked up some speed in the first frame, and a kinematic body keeps
  // moving at the speed it has. Without this call it would drift on although gravity no longer
  // acts.
  ev->SetVelocityZero();
  float y = stone->Position().y;
  RunFor(0.5);
  EXPECT_FLOAT_EQ(stone->Position().y, y);  // no gravity while kinematic
  ev->SetIsKinematic(false);
  RunFor(0.5);
  // Freed, the stone falls about 1.2 m in half a second, well past the 0.5 m asked for here.
  EXPECT_LT(stone->Position().y, 4.5f);
  ev->SetVelocityZero();
  EXPECT_FLOAT_EQ(stone->GetComponent<eng::Rigidbody2D>()->Velocity().y, 0);

  // With no body set, the call must only log the problem once and return without touching
  // anything.
  ev->rid2D = nullptr;
  ev->SetIsKinematic(true);
  EXPECT_EQ(LogCount("rid2D is null"), 1);
}

}  // namespace
