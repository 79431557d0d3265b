/*
 * Runs the level events that act on things outside their own node: the player's jump, the parent
 * of the sheep or another node, and the camera, along with a sign that places itself by the
 * screen's edges. Each test builds a small level, runs a frame so that its components start, calls
 * the event where it needs a call, and reads the result from the fixture's sheep, camera or level
 * nodes.
 */
#include <nlohmann/json.hpp>

#include "scripting/EventCameraMove.hpp"
#include "scripting/EventPlayerJump.hpp"
#include "scripting/EventSetDirPosition.hpp"
#include "scripting/EventSetParent.hpp"
#include "support/events_game_fixture.hpp"

using nlohmann::json;

namespace {

class PlayerEvents : public levelfix::GameLevelTest {};

// With control off, the player dying and the jumps used up, the event must still give full jump
// speed. The velocity is read before another frame can change it.
TEST_F(PlayerEvents, JumpIgnoresTheRules) {
  eng::Node* root = Level({{"name", "L"}, {"components", {{{"type", "EventPlayerJump"}}}}});
  Frames(1);
  player->canControl = false;
  player->isDying = true;
  player->m_CurrentJumpCount = player->m_JumpCount;  // no jump left
  Comp<EventPlayerJump>(root, "")->PlayerJump();
  EXPECT_FLOAT_EQ(sheep->GetComponent<eng::Rigidbody2D>()->Velocity().y, player->m_JumpSpeed);
}

TEST_F(PlayerEvents, SetParentCarriesThePlayerOrANamedNode) {
  eng::Node* root = Level(
      {{"name", "L"},
       {"components", {{{"type", "EventSetParent"}, {"parentTsf", "Raft"}}}},
       {"children", {{{"name", "Raft"}, {"position", {3, 1}}}, {{"name", "Crate"}, {"position", {-1, 0}}}}}});
  Frames(1);
  sheep->GetComponent<eng::Rigidbody2D>()->SetKinematic(true);
  sheep->SetPosition({4, 2, 0});
  auto* ev = Comp<EventSetParent>(root, "");
  ev->SetParent();
  eng::Node* raft = root->Find("Raft");
  ASSERT_EQ(sheep->Parent(), raft);
  EXPECT_FLOAT_EQ(sheep->Position().x, 4);  // kept its place
  // The sheep was 1 m to the right of the raft when attached, so moving the raft to x 5 carries it
  // to 6.
  raft->SetPosition({5, 1, 0});
  EXPECT_FLOAT_EQ(sheep->Position().x, 6);

  eng::Node* crate = root->Find("Crate");
  ev->SetParent(crate);
  EXPECT_EQ(crate->Parent(), raft);
  // Without a parent node the crate is detached to the scene root, not handed back to the level
  // node it was loaded under.
  ev->parentTsf = nullptr;
  ev->SetParent(crate);
  EXPECT_EQ(crate->Parent(), engine->SceneRoot());
}

struct EdgeCase {
  const char* dir;
  eng::Vec3 offset;
  // Expected position as a function of the screen edges; the camera sits at (2, 1).
  eng::Vec3 (*expected)(GameCamera&);
};
// Failure lines name the case, not its bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.dir; }

class DirPosition : public levelfix::GameLevelTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DirPosition, PinsToAnEdgeJustAfterStart) {
  const EdgeCase& c = GetParam();
  // Away from the origin, the left and right edges are no mirror images, so a placement that
  // ignored the camera's position would miss.
  gcam->curCamera->node()->SetPosition({2, 1, -10});
  eng::Node* root = Level({{"name", "Sign"},
                           {"position", {0.5, -0.5, 0.25}},
                           {"components",
                            {{{"type", "EventSetDirPosition"},
                              {"ePosition", c.dir},
                              {"offset", {c.offset.x, c.offset.y, c.offset.z}}}}}});
  // Two steps separate the start from the placing: 1 ms is too short for the wait, and the next
  // full frame goes past it.
  engine->Frame(0.001);  // started; the placing waits 0.01 s
  EXPECT_FLOAT_EQ(root->Position().x, 0.5f);
  Frames(1);
  eng::Vec3 want = c.expected(*gcam);
  EXPECT_NEAR(root->Position().x, want.x, 1e-4);
  EXPECT_NEAR(root->Position().y, want.y, 1e-4);
  EXPECT_NEAR(root->Position().z, want.z, 1e-4);
}

// Only the axis of the named edge is taken from the screen; the others build on the loaded
// position, as BOTTOM shows with z 0.25 + 1 = 1.25. None leaves the node where it was, even though
// its offset is (1, 1, 0).
INSTANTIATE_TEST_SUITE_P(Events, DirPosition,
                         ::testing::Values(EdgeCase{"LEFT",
                                                    {1, 0, 0},
                                                    [](GameCamera& g) {
                                                      return eng::Vec3{g.BorderLeftX() + 1, -0.5f, 0.25f};
                                                    }},
                                           EdgeCase{"RIGHT",
                                                    {0, 0, 0},
                                                    [](GameCamera& g) {
                                                      return eng::Vec3{g.BorderRightX(), -0.5f, 0.25f};
                                                    }},
                                           EdgeCase{"TOP",
                                                    {0, -1, 0},
                                                    [](GameCamera& g) {
                                                      return eng::Vec3{0.5f, g.BorderTopY() - 1, 0.25f};
                                                    }},
                                           EdgeCase{"BOTTOM",
                                                    {0, 0, 1},
                                                    [](GameCamera& g) {
                                                      return eng::Vec3{0.5f, g.BorderBottomY(), 1.25f};
                                                    }},
                                           EdgeCase{"None",
                                                    {1, 1, 0},
                                                    [](GameCamera&) {
                                                      return eng::Vec3{0.5f, -0.5f, 0.25f};
                                                    }}),
                         [](const auto& info) { return std::string(info.param.dir); });

TEST_F(PlayerEvents, CameraGlidesLinearlyAtItsSpeed) {
  eng::Node* cam = gcam->curCamera->node();
  cam->SetPosition({0, 0, -10});
  eng::Node* root =
      Level({{"name", "L"}, {"components", {{{"type", "EventCameraMove"}, {"moveToV3", {0, -6, -10}}}}}});
  Frames(1);
  Comp<EventCameraMove>(root, "")->MoveCamera();
  RunFor(1);
  EXPECT_NEAR(cam->Position().y, -3, 0.06);  // 6 m at 3 m/s: half way after 1 s
  // The whole glide takes 2 s, so at 2.05 s it is over, and the exact comparison shows that it
  // ends on the target without overshooting.
  RunFor(1.05);
  EXPECT_FLOAT_EQ(cam->Position().y, -6);
}

// The camera is not part of the level and outlives it, so a glide left running would go on moving
// it after the level is gone.
TEST_F(PlayerEvents, CameraGlideStopsWithTheLevel) {
  eng::Node* cam = gcam->curCamera->node();
  cam->SetPosition({0, 0, -10});
  eng::Node* root =
      Level({{"name", "L"}, {"components", {{{"type", "EventCameraMove"}, {"moveToV3", {6, 0, -10}}}}}});
  Frames(1);
  Comp<EventCameraMove>(root, "")->MoveCamera();
  RunFor(0.5);
  root->Destroy();
  Frames(1);
  // Taken after the frame that follows the destruction, so the later comparison covers only time
  // without the level.
  float x = cam->Position().x;
  RunFor(1);
  EXPECT_FLOAT_EQ(cam->Position().x, x);
  // Had the glide already arrived at 6, the camera would stand still anyway and the check above
  // would prove nothing.
  EXPECT_LT(x, 6);
}

}  // namespace
